#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "assetc/art/Art.h"
#include "assetc/art/ColourVision.h"
#include "assetc/art/Readability.h"

using namespace vosk::assets::art;

namespace {

// Each level's five kinds, bare and under every bonus, stay apart for every viewer, and every
// kind keeps its outline clear of its stage's floor.
TEST(PieceReadability, EveryLevelsKindsStayApartAndStandOutFromTheFloor)
{
    for (int level = 1; level <= 16; ++level) {
        LevelReadability r = CheckLevel(level);
        EXPECT_GE(r.minDifference, kMinPieceDifference)
            << "level " << level << ": " << PieceName(r.kindA) << " and " << PieceName(r.kindB)
            << (r.bonus ? std::string(" with ") + BonusName(r.bonus) : std::string()) << " look alike with "
            << VisionName(r.vision);
        EXPECT_GE(r.minContrast, kMinFloorContrast)
            << "level " << level << ": " << PieceName(r.contrastKind) << " melts into the floor";
    }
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

TEST(PieceReadability, OutlineContrastIsTheLuminanceRatioOfOutlineAndFloor)
{
    struct Case {
        const char* what;
        unsigned fill, outline, tile;
        double low, high;
    };
    const Case cases[] = {
        // black against white is the largest ratio there is: 21:1
        {"black outline on white", 0x808080, 0x000000, 0xFFFFFF, 20.5, 21.0},
        {"deep olive outline on brass", 0x9A9A2E, 0x454515, 0x8A6A34, 1.0, 3.0},
        {"deep olive outline on light sand", 0x9A9A2E, 0x373711, 0xE8D2A8, 3.0, 21.0},
        {"outline of the floor's own colour", 0x9A9A2E, 0x5A6470, 0x5A6470, 1.0, 1.05},
    };
    for (const Case& c : cases) {
        double r = OutlineContrast(Tile(c.tile), Disc(c.fill, c.outline));
        EXPECT_GE(r, c.low) << c.what;
        EXPECT_LE(r, c.high) << c.what;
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
