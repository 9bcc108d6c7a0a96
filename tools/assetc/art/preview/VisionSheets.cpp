/*
 * Reports how well the pieces of the 16 levels can be told apart, as a printed table and as one
 * PNG sheet for each vision in kVisions. The table comes from CheckLevel; the sheets are built
 * from composed cells, whose pixels PutCell passes through the vision simulation and enlarges.
 * Values below the limits are marked in the table but do not change the result, which turns false
 * when a sheet cannot be written.
 */
#include "assetc/art/preview/VisionSheets.h"

#include <cstdio>
#include <string>

#include <cairo.h>

#include "assetc/art/Art.h"
#include "assetc/art/Readability.h"

namespace vosk::assets::preview {

using namespace vosk::assets::art;

namespace {

constexpr double kZoom = 1.5;
constexpr int kGap = 16;

void PutCell(cairo_surface_t* sheet, const CellImage& c, Vision v, int x0, int y0)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCellCanvas, kCellCanvas);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo may pad its rows, so they are stepped by the stride in bytes and not by the width.
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kCellCanvas; ++y)
        for (int x = 0; x < kCellCanvas; ++x) {
            Linear l = Simulate(c.colour[y * kCellCanvas + x], v);
            // Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
            auto b = [](double ch) { return uint32_t(LinearToSrgb(ch) * 255 + 0.5); };
            // RGB24 pixels are 32-bit words in the machine's own byte order with red in bits 16 to
            // 23, so whole words are written, not bytes.
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = (b(l.r) << 16) | (b(l.g) << 8) | b(l.b);
        }
    // Cairo must be told about pixels written behind its back before the surface is used as a
    // source.
    cairo_surface_mark_dirty(s);
    cairo_t* cr = cairo_create(sheet);
    cairo_translate(cr, x0, y0);
    cairo_scale(cr, kZoom, kZoom);
    cairo_set_source_surface(cr, s, 0, 0);
    // Nearest keeps the simulated colours exact; smoothing would blend in colours that no pixel of
    // the cell has.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

} // namespace

bool CheckReadability(const std::string& out)
{
    std::printf("level  kinds   smallest difference (mean CIEDE2000, at least %.1f)  floor contrast (at least %.0f:1)\n",
                kMinPieceDifference, kMinFloorContrast);
    for (int level = 1; level <= 16; ++level) {
        LevelReadability r = CheckLevel(level);
        // The kinds wrap after 15, so level 14 prints 13.. 1. An exclamation mark follows a value
        // below its limit. The joined names are a temporary string that lives until printf
        // returns.
        std::printf("%5d  %2d..%2d  %6.2f%s %-12s %-48s %5.2f:1%s %s\n", level, level - 1, (level + 3) % 16,
                    r.minDifference, r.minDifference < kMinPieceDifference ? "!" : " ", VisionName(r.vision),
                    (std::string(PieceName(r.kindA)) + "/" + PieceName(r.kindB) + (r.bonus ? "+" : "") +
                     (r.bonus ? BonusName(r.bonus) : ""))
                        .c_str(),
                    r.minContrast, r.minContrast < kMinFloorContrast ? "!" : " ", PieceName(r.contrastKind));
    }
    // rows: levels; columns: the five kinds bare, then with one bonus (a different one per level)
    const int cell = int(kCellCanvas * kZoom);
    // Three gaps: left of the bare pieces, between the two halves, and at the right edge.
    const int w = cell * 10 + kGap * 3, h = cell * 16;
    bool ok = true;
    for (Vision v : kVisions) {
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.05, 0.06, 0.1);
        cairo_paint(cr);
        cairo_destroy(cr);
        for (int level = 1; level <= 16; ++level) {
            // Bonuses go round with the level, starting again at 1 after kBonusKinds.
            int stage = (level - 1) / 4, bonus = 1 + (level - 1) % kBonusKinds;
            for (int i = 0; i < 5; ++i) {
                int kind = (level - 1 + i) % kPieceKinds;
                PutCell(sheet, ComposeCell(stage, kind, 0), v, kGap + i * cell, (level - 1) * cell);
                PutCell(sheet, ComposeCell(stage, kind, bonus), v, kGap * 2 + (5 + i) * cell,
                        (level - 1) * cell);
            }
        }
        std::string path = out + "/vision-" + VisionName(v) + ".png";
        ok &= cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(sheet);
    }
    return ok;
}

} // namespace vosk::assets::preview
