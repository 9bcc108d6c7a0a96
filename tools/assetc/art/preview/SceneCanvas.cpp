/*
 * Composes a frame of 800 x 600 from pictures that are rendered on first use. The draw methods get
 * a pattern's surface from a cache keyed by name and pattern number, then differ in the
 * transformation they put around it. Begin clears the frame, draws stack up in call order, and
 * Save writes what is there. The canvas keeps pointers to the caller's pictures, so that vector
 * must outlive it unchanged.
 */
#include "assetc/art/preview/SceneCanvas.h"

#include <cstdio>

namespace vosk::assets::preview {

SceneCanvas::SceneCanvas(const std::vector<ArtPicture>& pictures)
{
    // If two pictures share a name, the later one wins.
    for (const auto& p : pictures)
        byName_[p.name] = &p;
    frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
    cr_ = cairo_create(frame_);
}

SceneCanvas::~SceneCanvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(frame_);
    // Entries for unknown pictures are null, which cairo_surface_destroy accepts.
    for (auto& [key, s] : cache_)
        cairo_surface_destroy(s);
}

void SceneCanvas::Begin()
{
    // Drops a transformation left behind through Context(). A clip is not reset, so callers have
    // to restore theirs.
    cairo_identity_matrix(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
}

int SceneCanvas::Width(const std::string& name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? 0 : it->second->patternWidth;
}

int SceneCanvas::Height(const std::string& name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? 0 : it->second->patternHeight;
}

// The cache owns the returned surface; callers must not destroy it. Null means that the name is
// unknown.
cairo_surface_t* SceneCanvas::Pattern(const std::string& name, int pattern)
{
    auto key = std::make_pair(name, pattern);
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        std::fprintf(stderr, "vosk-artpreview: no picture \"%s\"\n", name.c_str());
        // The null is cached too, so the message appears once for a name and pattern, not at each
        // draw.
        return cache_[key] = nullptr;
    }
    const ArtPicture& pic = *it->second;
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.patternWidth, pic.patternHeight);
    cairo_t* cr = cairo_create(s);
    pic.draw(cr, pattern);
    cairo_destroy(cr);
    return cache_[key] = s;
}

void SceneCanvas::DrawPlain(const std::string& name, int pattern, double x, double y, double sx,
                            double sy, double alpha)
{
    cairo_surface_t* s = Pattern(name, pattern);
    if (!s)
        return;
    double w = Width(name), h = Height(name);
    cairo_save(cr_);
    // A 100 x 60 pattern at (10, 20) with scale 0.5 keeps its centre at (60, 50) and covers x 35
    // to 85 and y 35 to 65.
    cairo_translate(cr_, x + w / 2, y + h / 2);
    cairo_scale(cr_, sx, sy);
    cairo_set_source_surface(cr_, s, -w / 2, -h / 2);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void SceneCanvas::DrawRotated(const std::string& name, int pattern, double x, double y,
                              double angle, double sx, double sy, double alpha)
{
    cairo_surface_t* s = Pattern(name, pattern);
    if (!s)
        return;
    double w = Width(name), h = Height(name);
    cairo_save(cr_);
    // Cairo applies these to the picture in reverse: centre on the origin, scale, rotate, move. A
    // negative scale therefore mirrors along the picture's own axes, before the rotation.
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, angle);
    cairo_scale(cr_, sx, sy);
    cairo_set_source_surface(cr_, s, -w / 2, -h / 2);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void SceneCanvas::DrawScaledFromCorner(const std::string& name, int pattern, double x, double y,
                                       double scale)
{
    cairo_surface_t* s = Pattern(name, pattern);
    if (!s)
        return;
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, s, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void SceneCanvas::DrawStretched(const std::string& name, int pattern, double x0, double y0,
                                double x1, double y1)
{
    cairo_surface_t* s = Pattern(name, pattern);
    // An empty rectangle is a normal case, such as a progress bar at zero. A scale of 0 would put
    // the shared context into a lasting error state.
    if (!s || x1 <= x0 || y1 <= y0)
        return;
    cairo_save(cr_);
    cairo_translate(cr_, x0, y0);
    cairo_scale(cr_, (x1 - x0) / Width(name), (y1 - y0) / Height(name));
    cairo_set_source_surface(cr_, s, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool SceneCanvas::Save(const std::string& path)
{
    cairo_surface_flush(frame_);
    if (cairo_surface_write_to_png(frame_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "vosk-artpreview: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace vosk::assets::preview
