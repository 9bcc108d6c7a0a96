#pragma once

#include <array>
#include <functional>
#include <vector>

#include <cairo.h>

#include "assetc/art/ColourVision.h"

// Checks what a player sees of each level's pieces, on the floor tiles of their stage and on
// the bare board, with normal vision and the three dichromacies: that the kinds can be told
// apart, with and without the bonuses riding on them; that each piece stands out from the tile
// under it, by its body and by its edge; that a tile shows on the bare board; and that the
// selection frame shows on both.
namespace vosk::assets::art {

// The smallest difference two kinds of a level may show to any viewer. Looked at in the
// simulated sheets: a red and a green circle whose marks a bonus icon covers look the same to
// a deuteranope and measure about 4; pieces that a dichromat tells apart by a large mark or by
// their silhouette measure 6 and more.
constexpr double kMinPieceDifference = 5.0;
// The accessibility rule for graphical objects: 3:1 between a piece's edge and the ground
// around it, and between the selection frame's line and the ground under it.
constexpr double kMinEdgeContrast = 3.0;
constexpr double kMinFrameContrast = 3.0;
// A piece's body against the tile it stands on: 20 apart (CIEDE2000), a piece reads as a thing
// standing on the tile even at the corner of the eye; about 10 apart, a pale piece on a pale
// tile blurs into one patch with it while the eye is elsewhere on the board.
constexpr double kMinBodyDifference = 20.0;
// A tile against the bare board: enough that a cell still to clear shows at a glance.
constexpr double kMinLayerDifference = 10.0;

// What a piece stands on: a stage's floor tile (0 to 3) over its board cell, or the bare cell
// of a cleared layer.
constexpr int kBareBoard = -1;

// One board cell as the game composes it, on a canvas with room for the parts of a bonus
// badge that reach past the cell; the cell's top-left corner is at (kCellOrigin, kCellOrigin).
constexpr int kCellCanvas = 64;
constexpr int kCellOrigin = 10;

struct CellImage {
    std::vector<Linear> colour;  // kCellCanvas^2, what the player sees
    std::vector<double> cover;   // coverage of the piece and its bonus (not the ground)
};

using DrawFn = std::function<void(cairo_t*)>;

// The ground in cell coordinates: the board's cell, then the tile unless ground is kBareBoard.
void DrawGround(cairo_t* cr, int ground);

// under: what lies below the piece (the ground), in cell coordinates; over: the piece and its
// bonus, in cell coordinates. Both are drawn over the dark well of the board.
CellImage ComposeCell(const DrawFn& under, const DrawFn& over);
// The game's cell: the ground, the piece of kind at pattern 0 and bonus (0 none) where the
// game places it.
CellImage ComposeCell(int ground, int kind, int bonus);

// How different two cells look to a viewer with vision v: the mean CIEDE2000 difference over
// the area covered by either piece, after a slight blur (sigma 0.8 px) that stands for the
// eye's spatial resolution at play distance, so single antialiased pixels do not count.
double CellDifference(const CellImage& a, const CellImage& b, Vision v);

// The measures below look at a piece (or the frame) on its ground, both in cell
// coordinates. The piece's edge is its outermost 2 px, of the pixels it covers at least half,
// so that its antialiased rim counts as the eye sees it over the ground; its body is what the
// edge encloses (fill, mark and gloss together, as the eye mixes them at play distance); the
// ground around it is the ground's pixels within 3 px outside the piece. Medians keep the
// ground's thin decorations and the antialiased pixels from deciding.

// The luminance contrast ratio between the piece's edge and the ground around it: the median
// relative luminance of each, as vision v sees them.
double EdgeContrast(const DrawFn& ground, const DrawFn& piece, Vision v);
// The CIEDE2000 difference between the piece's body (its mean colour in linear light) and
// the ground around it (the median of each channel), as vision v sees them.
double BodyDifference(const DrawFn& ground, const DrawFn& piece, Vision v);
// The luminance contrast ratio between the frame's bright line (where the frame alone is
// opaque and light) and the ground within 3 px of it that the frame leaves uncovered.
double FrameContrast(const DrawFn& ground, const DrawFn& frame, Vision v);
// The CIEDE2000 difference between the median colours of two grounds' opaque pixels.
double GroundDifference(const DrawFn& a, const DrawFn& b, Vision v);

// The worst case of each measure for one level as one vision sees it, with what gave it.
struct VisionReadability {
    Vision vision = Vision::Normal;
    double body = 0;      // the least body difference of a kind against the level's tile
    int bodyKind = 0;
    double edge = 0;      // the least edge contrast of a kind against the level's tile
    int edgeKind = 0;
    double layer = 0;     // the tile against the bare board
    double frame = 0;     // the selection frame on the tile or on the bare board, the lesser
    bool frameOnTile = false;
    double pieces = 0;    // the least difference of two kinds carrying the same bonus
    int kindA = 0, kindB = 0, bonus = 0;
    bool piecesOnTile = false;
};

struct LevelReadability {
    int level = 0;
    int tile = 0;  // the floor design of the level's layers
    std::array<VisionReadability, kVisions.size()> visions;
};

// The tile design the layers of a level (1 to 16) show: one per stage of four levels.
int TileOfLevel(int level);
// Level 1 to 16: its five kinds, each bare and with each of the nine bonuses, on its tile and
// on the bare board, under normal vision and the three dichromacies.
LevelReadability CheckLevel(int level);

} // namespace vosk::assets::art
