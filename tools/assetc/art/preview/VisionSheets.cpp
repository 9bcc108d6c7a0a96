/*
 * Reports the readability measures as a printed table and as one PNG sheet per vision for checking
 * by eye. CheckReadability first prints the worst cases of each of the 16 levels, marking values
 * below their minimum with an exclamation mark. It then composes the cells again and lays them out
 * on the sheets, with the vision applied as each cell is copied.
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

// Turns the 64 px cell canvas into 96 px on the sheet.
constexpr double kZoom = 1.5;
constexpr int kGap = 16;

// Copies one cell to (x0, y0) in sheet pixels. The colours are simulated in linear light and only
// then encoded as sRGB bytes. No blur is applied, so the sheet looks sharper than what the
// measures compare.
void PutCell(cairo_surface_t* sheet, const CellImage& c, Vision v, int x0, int y0)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCellCanvas, kCellCanvas);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kCellCanvas; ++y)
        for (int x = 0; x < kCellCanvas; ++x) {
            Linear l = Simulate(c.colour[y * kCellCanvas + x], v);
            auto b = [](double ch) { return uint32_t(LinearToSrgb(ch) * 255 + 0.5); };
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = (b(l.r) << 16) | (b(l.g) << 8) | b(l.b);
        }
    // Tells cairo that the pixels were written directly, so that it does not draw from stale
    // cached contents.
    cairo_surface_mark_dirty(s);
    cairo_t* cr = cairo_create(sheet);
    cairo_translate(cr, x0, y0);
    cairo_scale(cr, kZoom, kZoom);
    cairo_set_source_surface(cr, s, 0, 0);
    // Keeps pixels hard-edged instead of smoothing them. The filter belongs to the source pattern,
    // so it must be set after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

} // namespace

namespace {

// Each name is built on first use and then kept, so the returned pointers stay valid and several
// can be passed to a single printf. The kind must be below kPieceKinds.
const char* Short(int kind)
{
    // "AquaPentagon.piece" without its suffix
    static std::string names[kPieceKinds];
    std::string& n = names[kind];
    if (n.empty()) {
        n = PieceName(kind);
        n = n.substr(0, n.find('.'));
    }
    return n.c_str();
}

// Returns a space when the value is high enough, so the columns stay aligned.
const char* Low(bool low) { return low ? "!" : " "; }

void PrintLevel(const LevelReadability& r)
{
    // Shows the first and last of the five kinds: level 1 prints 0..4. The last one wraps past the
    // final kind, just as CheckLevel wraps it.
    std::printf("level %2d  kinds %2d..%2d  tile %d\n", r.level, r.level - 1, (r.level + 3) % kPieceKinds,
                r.tile);
    for (const VisionReadability& v : r.visions) {
        // Held in a named string because printf below needs its characters to outlive the
        // expression that builds them.
        std::string pair = std::string(Short(v.kindA)) + "/" + Short(v.kindB) +
                           (v.bonus ? std::string("+") + BonusName(v.bonus) : std::string()) +
                           (v.piecesOnTile ? " on tile" : " on board");
        std::printf("  %-12s %6.1f%s %-18s %5.2f:1%s %-18s %6.1f%s %5.2f:1%s %-5s %6.2f%s %s\n",
                    VisionName(v.vision), v.body, Low(v.body < kMinBodyDifference), Short(v.bodyKind), v.edge,
                    Low(v.edge < kMinEdgeContrast), Short(v.edgeKind), v.layer,
                    Low(v.layer < kMinLayerDifference), v.frame, Low(v.frame < kMinFrameContrast),
                    v.frameOnTile ? "tile" : "board", v.pieces, Low(v.pieces < kMinPieceDifference),
                    pair.c_str());
    }
}

} // namespace

// The result tells only whether every PNG was written; values below a minimum are marked in the
// table but do not make it false. The folder out must already exist.
bool CheckReadability(const std::string& out)
{
    std::printf("Each level's kinds on the tile its layers show and on the bare board; per vision the worst of\n"
                "  body: a kind's body against the tile (CIEDE2000, at least %.0f)\n"
                "  edge: a kind's outermost 2 px against the tile (at least %.0f:1)\n"
                "  layer: the tile against the bare board (CIEDE2000, at least %.0f)\n"
                "  frame: the selection frame's line against the tile or the board (at least %.0f:1)\n"
                "  pieces: two kinds carrying the same bonus (mean CIEDE2000, at least %.1f)\n"
                "  %-12s %-26s %-26s %-7s %-13s %s\n",
                kMinBodyDifference, kMinEdgeContrast, kMinLayerDifference, kMinFrameContrast,
                kMinPieceDifference, "vision", "body", "edge", "layer", "frame", "pieces");
    for (int level = 1; level <= 16; ++level)
        PrintLevel(CheckLevel(level));
    // rows: levels; columns: the five kinds on their tile bare, then with one bonus (a different
    // one per level), then on the bare board
    const int cell = int(kCellCanvas * kZoom);
    // Three blocks of five columns with a gap before, between and after them: 15 * 96 + 4 * 16 =
    // 1504 px wide and 16 * 96 = 1536 px high.
    const int w = cell * 15 + kGap * 4, h = cell * 16;
    bool ok = true;
    for (Vision v : kVisions) {
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.05, 0.06, 0.1);
        cairo_paint(cr);
        cairo_destroy(cr);
        for (int level = 1; level <= 16; ++level) {
            // Bonus codes start at 1 because 0 means none. With nine bonuses, level 9 shows bonus
            // 9 and level 10 starts again at 1.
            int tile = TileOfLevel(level), bonus = 1 + (level - 1) % kBonusKinds;
            for (int i = 0; i < 5; ++i) {
                int kind = (level - 1 + i) % kPieceKinds, y = (level - 1) * cell;
                PutCell(sheet, ComposeCell(tile, kind, 0), v, kGap + i * cell, y);
                PutCell(sheet, ComposeCell(tile, kind, bonus), v, kGap * 2 + (5 + i) * cell, y);
                PutCell(sheet, ComposeCell(kBareBoard, kind, 0), v, kGap * 3 + (10 + i) * cell, y);
            }
        }
        std::string path = out + "/vision-" + VisionName(v) + ".png";
        // Accumulates the outcome, so one failed sheet is remembered while the remaining ones are
        // still written.
        ok &= cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(sheet);
    }
    return ok;
}

} // namespace vosk::assets::preview
