#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/gui/TGuiFill.h"

namespace vosk {

class TAsphyreImage;
class TAsphyreImages;

// Small drawing helpers shared by the GUI's controls.
namespace GuiDraw {

inline TPoint4 Quad(const TRect& r)
{
    return PointRect(float(r.Left), float(r.Top), float(r.Width()), float(r.Height()));
}
inline TRect Shrink(const TRect& r, int by) { return { r.Left + by, r.Top + by, r.Right - by, r.Bottom - by }; }
inline TRect Intersect(const TRect& a, const TRect& b)
{
    TRect r { a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
        a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom };
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}
inline bool Empty(const TRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

// Each channel scaled by Factor (brighter above 1), clamped; alpha kept.
TColor Scale(TColor c, float factor);
// Alpha scaled by Factor.
TColor Fade(TColor c, float factor);
TColor Mix(TColor a, TColor b, float t);

// A vertical gradient from Top to Bottom over R with corners rounded by Radius pixels.
void RoundedRect(TAsphyreCanvas& canvas, const TRect& r, int radius, TColor top, TColor bottom);
// The band Width pixels wide along the inside of R's rounded outline, shaded from Top to Bottom.
void RoundedRing(TAsphyreCanvas& canvas, const TRect& r, int radius, int width, TColor top, TColor bottom);
// A form's panel: Glass (its top-left and bottom-left colours) as a rounded vertical gradient
// in a rim of lit metal with Edge's colour as the edge light; either may be invisible.
void GlassForm(TAsphyreCanvas& canvas, const TRect& r, const TGuiFill& glass, const TGuiFill& edge);

// An image looked up by name with its result kept while the list does not grow or shrink.
class TImageRef {
public:
    TAsphyreImage* Get(const TAsphyreImages* list, const std::string& name) const;

private:
    mutable const TAsphyreImages* m_list = nullptr;
    mutable std::string m_name;
    mutable int m_count = -1;
    mutable TAsphyreImage* m_image = nullptr;
};

} // namespace GuiDraw
} // namespace vosk
