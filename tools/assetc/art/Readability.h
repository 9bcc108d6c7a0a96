#pragma once

#include <functional>
#include <vector>

#include <cairo.h>

#include "assetc/art/ColourVision.h"

// Checks that each level's pieces can be told apart by every player, with and without the
// bonuses riding on them, and that every piece stands out from its stage's floor tile.
namespace vosk::assets::art {

// The smallest difference two kinds of a level may show to any viewer. Looked at in the
// simulated sheets: a red and a green circle whose marks a bonus icon covers look the same to
// a deuteranope and measure about 4; pieces that a dichromat tells apart by a large mark or by
// their silhouette measure 6 and more.
constexpr double kMinPieceDifference = 5.0;
// The accessibility rule for graphical objects: 3:1 between a piece's outline and its floor.
constexpr double kMinFloorContrast = 3.0;

// One board cell as the game composes it, on a canvas with room for the parts of a bonus
// badge that reach past the cell; the cell's top-left corner is at (kCellOrigin, kCellOrigin).
constexpr int kCellCanvas = 64;
constexpr int kCellOrigin = 10;

struct CellImage {
    std::vector<Linear> colour;  // kCellCanvas^2, what the player sees
    std::vector<double> cover;   // coverage of the piece and its bonus (not the floor)
};

using DrawFn = std::function<void(cairo_t*)>;

// under: what lies below the piece (the floor tile), in cell coordinates; over: the piece and
// its bonus, in cell coordinates. Both are drawn over the board's dark glass.
CellImage ComposeCell(const DrawFn& under, const DrawFn& over);
// The game's cell: the stage's floor tile, the piece of kind at pattern 0 and bonus (0 none)
// where the game places it.
CellImage ComposeCell(int stage, int kind, int bonus);

// How different two cells look to a viewer with vision v: the mean CIEDE2000 difference over
// the area covered by either piece, after a slight blur (sigma 0.8 px) that stands for the
// eye's spatial resolution at play distance, so single antialiased pixels do not count.
double CellDifference(const CellImage& a, const CellImage& b, Vision v);

// The luminance contrast ratio between a piece's outline (its outermost opaque pixels) and
// the floor tile around it (the tile's pixels within 3 px outside the piece): the median
// relative luminance of each side, so the tile's thin decorations and the antialiased edge
// do not decide it.
double OutlineContrast(const DrawFn& tile, const DrawFn& piece);

struct LevelReadability {
    int level = 0;
    double minDifference = 0;      // smallest difference of two kinds carrying the same bonus
    Vision vision = Vision::Normal; // ...seen with this vision
    int kindA = 0, kindB = 0, bonus = 0;
    double minContrast = 0;        // smallest outline-to-floor contrast of the level's kinds
    int contrastKind = 0;
};

// Level 1 to 16: its five kinds, each bare and with each of the nine bonuses, compared in
// pairs carrying the same bonus under normal vision and the three dichromacies.
LevelReadability CheckLevel(int level);

} // namespace vosk::assets::art
