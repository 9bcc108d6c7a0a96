#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/ColourVision.h"
#include "assetc/art/Readability.h"
#include "board/TLayer.h"

using namespace vosk::assets::art;

namespace {

// What a player sees of each level: its five kinds, bare and under every bonus, on the tile its
// layers show and on the bare board, with normal vision and each dichromacy. The kinds stay
// apart; each stands out from the tile by its body and by its edge; the tile shows on the bare
// board; and the selection frame shows on both.
TEST(PieceReadability, EveryLevelReadsOnItsTileAndOnTheBareBoard)
{
    for (int level = 1; level <= 16; ++level) {
        LevelReadability r = CheckLevel(level);
        for (const VisionReadability& v : r.visions) {
            std::string where = "level " + std::to_string(level) + ", " + VisionName(v.vision) + ": ";
            EXPECT_GE(v.pieces, kMinPieceDifference)
                << where << PieceName(v.kindA) << " and " << PieceName(v.kindB)
                << (v.bonus ? std::string(" with ") + BonusName(v.bonus) : std::string()) << " look alike on the "
                << (v.piecesOnTile ? "tile" : "bare board");
            EXPECT_GE(v.body, kMinBodyDifference) << where << PieceName(v.bodyKind) << " melts into the tile";
            EXPECT_GE(v.edge, kMinEdgeContrast) << where << "the edge of " << PieceName(v.edgeKind)
                                                << " melts into the tile";
            EXPECT_GE(v.layer, kMinLayerDifference) << where << "the tile melts into the bare board";
            EXPECT_GE(v.frame, kMinFrameContrast)
                << where << "the selection frame melts into the " << (v.frameOnTile ? "tile" : "bare board");
        }
    }
}

// The check measures the pieces on the tile that the game's layers of each level show.
TEST(PieceReadability, EachLevelIsCheckedOnTheTileItsLayersShow)
{
    for (int level = 1; level <= 16; ++level)
        EXPECT_EQ(TileOfLevel(level), vosk::TLayer::PatternOfLevel(level)) << "level " << level;
}

DrawFn Disc(unsigned rgb, unsigned outline)
{
    return [rgb, outline](cairo_t* cr) {
        cairo_arc(cr, 22, 22, 17, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, (outline >> 16) / 255.0, ((outline >> 8) & 0xFF) / 255.0,
                              (outline & 0xFF) / 255.0);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
}

DrawFn Tile(unsigned rgb)
{
    return [rgb](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 44, 44);
        cairo_set_source_rgb(cr, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
        cairo_fill(cr);
    };
}

// The measure itself must see a lookalike: discs that only a normal eye tells apart fall below
// the threshold for the dichromat who confuses them, and above it for a normal eye.
TEST(PieceReadability, DifferenceFindsColoursADichromatConfuses)
{
    struct Case {
        const char* what;
        unsigned a, b;
        Vision vision;
        bool apart;
    };
    const Case cases[] = {
        {"red and green of one lightness, deuteranope", 0xB5553A, 0x6E7A3A, Vision::Deuteranopia, false},
        {"a red and a green a protanope sees alike", 0xF85038, 0x6E7A3A, Vision::Protanopia, false},
        {"the same red and green, normal eye", 0xF85038, 0x6E7A3A, Vision::Normal, true},
        {"red and green of one lightness, normal eye", 0xB5553A, 0x6E7A3A, Vision::Normal, true},
        {"light and deep red, deuteranope", 0xF08070, 0x701810, Vision::Deuteranopia, true},
        {"blue and purple, normal eye", 0x2F6FE8, 0x8A43D6, Vision::Normal, true},
        {"one colour twice", 0x2DBE4E, 0x2DBE4E, Vision::Normal, false},
    };
    for (const Case& c : cases) {
        CellImage a = ComposeCell(Tile(0x14213D), Disc(c.a, 0x202020));
        CellImage b = ComposeCell(Tile(0x14213D), Disc(c.b, 0x202020));
        double d = CellDifference(a, b, c.vision);
        if (c.apart)
            EXPECT_GE(d, kMinPieceDifference) << c.what;
        else
            EXPECT_LT(d, kMinPieceDifference) << c.what;
    }
}

// A disc of fill whose outermost 2 px are ring, with 2 px of band inside them.
DrawFn RingedDisc(unsigned fill, unsigned band, unsigned ring)
{
    return [=](cairo_t* cr) {
        auto source = [cr](unsigned rgb) {
            cairo_set_source_rgb(cr, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
        };
        cairo_arc(cr, 22, 22, 15, 0, 2 * M_PI);
        source(fill);
        cairo_fill(cr);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, 22, 22, 16, 0, 2 * M_PI);
        source(band);
        cairo_stroke(cr);
        cairo_arc(cr, 22, 22, 18, 0, 2 * M_PI);
        source(ring);
        cairo_stroke(cr);
    };
}

// The edge is the piece's outermost 2 px, whatever lies inside them, seen as each viewer sees
// its luminance.
TEST(PieceReadability, EdgeContrastIsTheLuminanceRatioOfTheOutermostPixelsAndTheGround)
{
    struct Case {
        const char* what;
        DrawFn piece;
        unsigned tile;
        Vision vision;
        double low, high;
    };
    const Case cases[] = {
        // black against white is the largest ratio there is: 21:1
        {"black outline on white", Disc(0x808080, 0x000000), 0xFFFFFF, Vision::Normal, 20.5, 21.0},
        {"deep olive outline on brass", Disc(0x9A9A2E, 0x454515), 0x8A6A34, Vision::Normal, 1.0, 3.0},
        {"deep olive outline on light sand", Disc(0x9A9A2E, 0x373711), 0xE8D2A8, Vision::Normal, 3.0, 21.0},
        {"outline of the floor's own colour", Disc(0x9A9A2E, 0x5A6470), 0x5A6470, Vision::Normal, 1.0, 1.05},
        {"a light rim outside a dark outline, on a dark tile", RingedDisc(0x9A9A2E, 0x202010, 0xE0E0B0),
         0x2E2824, Vision::Normal, 5.0, 21.0},
        {"a dark outline outside a light rim, on a dark tile", RingedDisc(0x9A9A2E, 0xE0E0B0, 0x202010),
         0x2E2824, Vision::Normal, 1.0, 1.5},
        // pure red and a grey of its luminance: one for a normal eye, red darker for a protanope
        {"red on grey of its luminance, normal eye", Disc(0xFF0000, 0xFF0000), 0x7F7F7F, Vision::Normal, 1.0, 1.1},
        {"red on grey of its luminance, protanope", Disc(0xFF0000, 0xFF0000), 0x7F7F7F, Vision::Protanopia, 1.4,
         2.0},
    };
    for (const Case& c : cases) {
        double r = EdgeContrast(Tile(c.tile), c.piece, c.vision);
        EXPECT_GE(r, c.low) << c.what;
        EXPECT_LE(r, c.high) << c.what;
    }
}

// The body is what the edge encloses, against the ground around the piece, as each viewer sees
// their colours.
TEST(PieceReadability, BodyDifferenceComparesThePiecesInsideWithTheGroundAroundIt)
{
    struct Case {
        const char* what;
        unsigned fill, outline, tile;
        Vision vision;
        double low, high;
    };
    const Case cases[] = {
        {"a piece of the tile's own colour", 0x46301A, 0x46301A, 0x46301A, Vision::Normal, 0.0, 1.0},
        {"white on black", 0xFFFFFF, 0xFFFFFF, 0x000000, Vision::Normal, 95.0, 101.0},
        {"red on a green of its lightness, normal eye", 0xB5553A, 0xB5553A, 0x6E7A3A, Vision::Normal, 20.0, 100.0},
        {"red on a green of its lightness, deuteranope", 0xB5553A, 0xB5553A, 0x6E7A3A, Vision::Deuteranopia, 0.0,
         10.0},
    };
    for (const Case& c : cases) {
        double d = BodyDifference(Tile(c.tile), Disc(c.fill, c.outline), c.vision);
        EXPECT_GE(d, c.low) << c.what;
        EXPECT_LE(d, c.high) << c.what;
    }
}

// The tile against the bare board, and the selection frame against either, as each viewer sees
// them: a dark teal tile shows to a normal eye but is the board's colour to a tritanope, and
// the gold frame shows on dark grounds but not on a light tan tile.
TEST(PieceReadability, GroundAndFrameMeasuresSeeWhatEachViewerConfuses)
{
    const DrawFn board = Tile(0x17254A);
    EXPECT_LT(GroundDifference(board, Tile(0x17254A), Vision::Normal), 0.5);
    EXPECT_GE(GroundDifference(Tile(0x0F2A33), board, Vision::Normal), kMinLayerDifference);
    EXPECT_LT(GroundDifference(Tile(0x0F2A33), board, Vision::Tritanopia), kMinLayerDifference);
    struct Case {
        const char* what;
        unsigned ground;
        bool shows;
    };
    const Case frames[] = {
        {"the board's blue", 0x17254A, true},
        {"a dark steel tile", 0x2E2824, true},
        {"a light tan tile", 0xD9B77E, false},
    };
    for (const Case& c : frames)
        for (Vision v : kVisions)
            for (int pattern = 1; pattern < kAnimFrames; ++pattern) {
                double r = FrameContrast(Tile(c.ground), [pattern](cairo_t* cr) { DrawSelectionFrame(cr, pattern); }, v);
                EXPECT_EQ(r >= kMinFrameContrast, c.shows)
                    << c.what << ", " << VisionName(v) << ", pattern " << pattern << ": " << r;
            }
}

// The bonus badge sits at the piece's edge: wherever the game puts a bonus picture, nothing of
// it lies over the middle of the piece, where the inner mark is.
TEST(PieceReadability, BonusBadgesLeaveThePiecesMarkFree)
{
    for (int code = 1; code <= kBonusKinds; ++code)
        for (int pattern = 0; pattern < kAnimFrames; ++pattern) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 44, 44);
            cairo_t* cr = cairo_create(s);
            // the game: X = piece X + 20 - width / 2 (+2 dinamit, +1 money and clock), Y = piece Y + 21 - height / 2
            cairo_translate(cr, 20 - kBonusSize / 2 + (code == 3 ? 2 : code <= 2 ? 1 : 0), 21 - kBonusSize / 2);
            DrawBonus(cr, code, pattern);
            cairo_destroy(cr);
            cairo_surface_flush(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s), covered = 0, anywhere = 0;
            for (int y = 0; y < 44; ++y)
                for (int x = 0; x < 44; ++x) {
                    int a = reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24;
                    anywhere += a > 128;
                    if (std::hypot(x + 0.5 - 22, y + 0.5 - 22) < 10.5)
                        covered += a > 8;
                }
            cairo_surface_destroy(s);
            EXPECT_EQ(covered, 0) << BonusName(code) << " pattern " << pattern << " covers the mark";
            EXPECT_GT(anywhere, 60) << BonusName(code) << " pattern " << pattern << " is not on the piece";
        }
}

// The hover and selection patterns carry a bright frame at the cell's edge; the resting
// pattern has none.
TEST(PieceReadability, AnimationPatternsCarryTheSelectionFrame)
{
    for (int kind = 0; kind < kPieceKinds; ++kind)
        for (int pattern = 0; pattern < kAnimFrames; ++pattern) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 44, 44);
            cairo_t* cr = cairo_create(s);
            DrawPiece(cr, kind, pattern);
            cairo_destroy(cr);
            cairo_surface_flush(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s), bright = 0;
            // the middle of the four sides, 3 to 4 px in from the edge
            for (auto [x, y] : {std::pair{22, 3}, {40, 22}, {22, 40}, {3, 22}}) {
                uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                double luma = 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
                bright += (p >> 24) > 200 && luma > 180;
            }
            cairo_surface_destroy(s);
            EXPECT_EQ(bright, pattern == 0 ? 0 : 4) << PieceName(kind) << " pattern " << pattern;
        }
}

} // namespace
