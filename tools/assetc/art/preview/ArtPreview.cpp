// vosk-artpreview OUTDIR: renders every picture of the game into contact sheets and composes
// the game's main scenes at 800 x 600 with the game's own positions and scales; "check" prints
// how well each level's pieces read for colour-blind players and against their floor.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <cairo.h>

#include "assetc/art/Art.h"
#include "assetc/art/Paint.h"
#include "assetc/art/Scatter.h"
#include "assetc/art/Text.h"
#include "assetc/art/preview/Scenes.h"
#include "assetc/art/preview/VisionSheets.h"

using namespace vosk::assets;
using namespace vosk::assets::art;
using vosk::assets::preview::CheckReadability;
using vosk::assets::preview::DrawScenes;

namespace {

// A grey checkerboard of 8-pixel squares that shows which parts of a pattern are transparent. The
// clip cuts the last column and row, which run past the edge when w or h is not a multiple of 8.
void Checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            double v = ((i + j) % 2) ? 0.36 : 0.30;
            cairo_set_source_rgb(cr, v, v, v + 0.03);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// One sheet: each picture on a row with all its patterns, shrunk to at most maxH high.
bool ContactSheet(const std::vector<const ArtPicture*>& pics, const std::string& path,
                  double maxH, double zoom)
{
    const double width = 1600, labelH = 16, gap = 6;
    double y = 4;
    // Rows are laid out first and drawn in a second pass, because the surface cannot be created
    // before its height is known.
    struct Placed { const ArtPicture* pic; double y, s; };
    std::vector<Placed> rows;
    for (auto* p : pics) {
        // Zoom and row height both cap the scale: with zoom 2 and maxH 96 a picture 40 high is
        // drawn at 2, one 192 high at 0.5.
        double s = std::min(zoom, maxH / p->patternHeight);
        double rowW = p->patternCount * (p->patternWidth * s + gap);
        s = std::min(s, s * (width - 10) / rowW);
        rows.push_back({p, y, s});
        y += labelH + p->patternHeight * s + gap * 2;
    }
    int height = int(std::ceil(y));
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), height);
    cairo_t* cr = cairo_create(surf);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    for (auto& r : rows) {
        const ArtPicture& p = *r.pic;
        SetFont(cr, Face::SansBold, 12);
        char info[200];
        std::snprintf(info, sizeof info, "%s  [%s]  %d x %d  x%d", p.name.c_str(),
                      p.archive.c_str(), p.patternWidth, p.patternHeight, p.patternCount);
        DrawText(cr, 6, r.y + 12, info, Align::Left, Rgb{0.9, 0.9, 0.95});
        double x = 6;
        for (int i = 0; i < p.patternCount; ++i) {
            double w = p.patternWidth * r.s, h = p.patternHeight * r.s;
            Checker(cr, x, r.y + labelH, w, h);
            // The pattern is drawn at its real size on a transparent surface of its own and scaled
            // afterwards. This cuts off whatever the draw function paints outside the pattern and
            // keeps its changes of context state away from the sheet.
            cairo_surface_t* pat = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.patternWidth,
                                                              p.patternHeight);
            cairo_t* pc = cairo_create(pat);
            p.draw(pc, i);
            cairo_destroy(pc);
            cairo_save(cr);
            cairo_translate(cr, x, r.y + labelH);
            cairo_scale(cr, r.s, r.s);
            cairo_set_source_surface(cr, pat, 0, 0);
            // The filter belongs to the source pattern, so it has to be set again after each new
            // source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(pat);
            x += w + gap;
        }
    }
    cairo_destroy(cr);
    // A surface that could not be created also ends up here: cairo keeps its error status and the
    // write returns it.
    bool ok = cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surf);
    if (!ok)
        std::fprintf(stderr, "vosk-artpreview: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace


int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vosk-artpreview OUTDIR [all|sheet|scenes|check] [NAME-PART]\n");
        // 2 stands for wrong usage; 1 at the end of main means that an output failed.
        return 2;
    }
    std::string out = argv[1];
    std::string what = argc > 2 ? argv[2] : "all";
    std::string filter = argc > 3 ? argv[3] : "";
    std::error_code ec;
    // This overload does not throw. If the folder cannot be made, the writes into it fail and turn
    // ok to false.
    std::filesystem::create_directories(out, ec);
    auto t0 = std::chrono::steady_clock::now();
    std::vector<ArtPicture> pictures = AllPictures();
    bool ok = true;
    if (what == "all" || what == "sheet") {
        // Pointers into pictures, so that vector must stay unchanged while the sheets are drawn.
        std::vector<const ArtPicture*> small, large;
        // Split by area, not by side: 320 x 80 is 25600 pixels and still small, 161 x 160 is
        // large. The name part filters the contact sheets, not the scenes or the check.
        for (auto& p : pictures)
            if (p.name.find(filter) != std::string::npos)
                (p.patternWidth * p.patternHeight <= 160 * 160 ? small : large).push_back(&p);
        // With &= a failed sheet does not stop the later outputs.
        ok &= ContactSheet(small, out + "/sheet-small.png", 96, 2.0);
        ok &= ContactSheet(large, out + "/sheet-large.png", 300, 1.0);
    }
    if (what == "all" || what == "scenes")
        ok &= DrawScenes(pictures, out);
    if (what == "all" || what == "check")
        ok &= CheckReadability(out);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu pictures, %lld ms\n", pictures.size(), static_cast<long long>(ms));
    return ok ? 0 : 1;
}
