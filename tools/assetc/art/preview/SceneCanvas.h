#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "assetc/ArtPicture.h"

namespace vosk::assets::preview {

// Renders pictures once and composes them the way the game's sprites draw them, so that a
// scene can be checked against the game's positions and scales.
class SceneCanvas {
public:
    explicit SceneCanvas(const std::vector<ArtPicture>& pictures);
    ~SceneCanvas();
    SceneCanvas(const SceneCanvas&) = delete;
    SceneCanvas& operator=(const SceneCanvas&) = delete;

    // A fresh 800 x 600 frame, black.
    void Begin();
    // Plain mode: unscaled, the top-left corner at (x, y); a scale grows or shrinks the
    // pattern about the centre of that unscaled rectangle.
    void DrawPlain(const std::string& name, int pattern, double x, double y, double sx = 1,
                   double sy = 1, double alpha = 1);
    // Rotated mode: rotated by angle and scaled about the pattern's centre, placed at (x, y).
    void DrawRotated(const std::string& name, int pattern, double x, double y, double angle,
                     double sx, double sy, double alpha = 1);
    // Canvas draw with a scale and the top-left corner fixed (the title picture).
    void DrawScaledFromCorner(const std::string& name, int pattern, double x, double y,
                              double scale);
    // The whole pattern stretched over a rectangle (the progress bar).
    void DrawStretched(const std::string& name, int pattern, double x0, double y0, double x1,
                       double y1);
    cairo_t* Context() { return cr_; }
    cairo_surface_t* Frame() { return frame_; }
    bool Save(const std::string& path);

    int Width(const std::string& name) const;
    int Height(const std::string& name) const;

private:
    cairo_surface_t* Pattern(const std::string& name, int pattern);

    std::map<std::string, const ArtPicture*> byName_;
    std::map<std::pair<std::string, int>, cairo_surface_t*> cache_;
    cairo_surface_t* frame_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace vosk::assets::preview
