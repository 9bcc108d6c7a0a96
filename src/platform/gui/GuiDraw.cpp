/*
 * Builds the GUI's panels, frames and wells from blended quads: rows that touch a rounded corner
 * are drawn one pixel high, and straight stretches as one quad. RoundedRect and RoundedRing take
 * their outlines from GuiLook's inset functions and their row colours from Mix, and GlassForm
 * stacks them from the rim inwards. TImageRef stands apart and is the one piece that keeps state
 * between calls.
 */
#include "platform/gui/GuiDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/TAsphyreImages.h"
#include "platform/gui/GuiLook.h"

namespace vosk::GuiDraw {

namespace {

// Rounds, then limits before the cast: 300 gives 255, where a bare cast to eight bits would wrap
// to 44.
uint8_t Clamp(float v)
{
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// The faint pixels that smooth a rounded outline's step on one row, at columns Left and Right.
void Fringe(TAsphyreCanvas& canvas, int left, int right, int y, TColor c, float coverage)
{
    // Below this an opaque colour would get an alpha of 13 at most, too little to be worth two
    // quads.
    if (coverage < 0.05f)
        return;
    TColor4 faint = Color4(MakeColor(ColorR(c), ColorG(c), ColorB(c), Clamp(ColorA(c) * coverage)));
    canvas.FillQuad(PointRect(float(left), float(y), 1.0f, 1.0f), faint, EffectBlend);
    canvas.FillQuad(PointRect(float(right), float(y), 1.0f, 1.0f), faint, EffectBlend);
}

} // namespace

TColor Scale(TColor c, float factor)
{
    return MakeColor(Clamp(ColorR(c) * factor), Clamp(ColorG(c) * factor), Clamp(ColorB(c) * factor), ColorA(c));
}

TColor Fade(TColor c, float factor)
{
    return MakeColor(ColorR(c), ColorG(c), ColorB(c), Clamp(ColorA(c) * factor));
}

// Alpha is mixed like the colours. A channel of 100 moved towards 255 by 0.35 gives 154.25, so
// 154; a T outside 0 to 1 runs past the ends and is clamped.
TColor Mix(TColor a, TColor b, float t)
{
    auto m = [t](uint8_t x, uint8_t y) { return Clamp(x + (float(y) - float(x)) * t); };
    return MakeColor(m(ColorR(a), ColorR(b)), m(ColorG(a), ColorG(b)), m(ColorB(a), ColorB(b)), m(ColorA(a), ColorA(b)));
}

void RoundedRect(TAsphyreCanvas& canvas, const TRect& r, int radius, TColor top, TColor bottom)
{
    int h = r.Height(), w = r.Width();
    if (h <= 0 || w <= 0)
        return;
    // No more than half of either side, so that the top and bottom corner rows never meet and no
    // row is blended twice: a height of 5 limits a radius of 12 to 2, leaving row 2 as the middle.
    radius = std::min({ radius, h / 2, w / 2 });
    // Dividing by h - 1 makes the last row exactly Bottom; a single row takes Top instead of
    // dividing by zero.
    auto colorAt = [&](int y) { return Mix(top, bottom, h > 1 ? float(y) / float(h - 1) : 0.0f); };
    // The rounded rows one pixel high each, the straight middle as one quad.
    for (int y = 0; y < radius; ++y) {
        int inset = GuiLook::CornerInset(radius, y);
        float fringe = GuiLook::CornerFringe(radius, y);
        for (int row : { y, h - 1 - y }) {
            TColor c = colorAt(row);
            canvas.FillQuad(PointRect(float(r.Left + inset), float(r.Top + row), float(w - 2 * inset), 1.0f), Color4(c), EffectBlend);
            // Right is exclusive, so Right - inset is the first column past the row, the mirror of
            // Left + inset - 1. Where the inset is 0 the coverage is 0 too, so nothing is drawn
            // outside R.
            Fringe(canvas, r.Left + inset - 1, r.Right - inset, r.Top + row, c, fringe);
        }
    }
    // An even height with the largest radius has no middle: 4 rows with radius 2 are all corner
    // rows.
    if (h - 2 * radius > 0) {
        TColor ct = colorAt(radius), cb = colorAt(h - 1 - radius);
        canvas.FillQuad(PointRect(float(r.Left), float(r.Top + radius), float(w), float(h - 2 * radius)),
            { { ct, ct, cb, cb } }, EffectBlend);
    }
}

void RoundedRing(TAsphyreCanvas& canvas, const TRect& r, int radius, int width, TColor top, TColor bottom)
{
    int h = r.Height(), w = r.Width();
    if (h <= 0 || w <= 0 || width <= 0)
        return;
    // The two sides of the band would meet and leave no hole, so the shape is a filled rectangle.
    if (2 * width >= h || 2 * width >= w) {
        RoundedRect(canvas, r, radius, top, bottom);
        return;
    }
    radius = std::min({ radius, h / 2, w / 2 });
    // Taking Width off the radius gives both arcs the same centre; a band at least as wide as the
    // radius gets square inner corners.
    const int innerRadius = std::max(0, radius - width), innerH = h - 2 * width;
    auto colorAt = [&](int y) { return Mix(top, bottom, h > 1 ? float(y) / float(h - 1) : 0.0f); };
    auto fill = [&](int x0, int x1, int y, int rows, TColor c0, TColor c1) {
        if (x1 > x0)
            canvas.FillQuad(PointRect(float(r.Left + x0), float(r.Top + y), float(x1 - x0), float(rows)),
                { { c0, c0, c1, c1 } }, EffectBlend);
    };
    // Rows that touch a corner, one by one: the band between the outer and the inner outline,
    // which is the whole row across the top and bottom edges.
    const int cornerRows = std::max(radius, width);
    for (int y = 0; y < h; ++y) {
        // With h 40, radius 12 and width 2, rows 12 to 27 go as two quads; y is then set to 27 and
        // the loop's increment moves on to row 28.
        if (y == cornerRows && h - cornerRows > y) {
            // The straight sides: one quad each.
            int rows = h - 2 * cornerRows;
            TColor c0 = colorAt(y), c1 = colorAt(y + rows - 1);
            fill(0, width, y, rows, c0, c1);
            fill(w - width, w, y, rows, c0, c1);
            y += rows - 1;
            continue;
        }
        int outer = GuiLook::RowInset(radius, h, y);
        TColor c = colorAt(y);
        Fringe(canvas, r.Left + outer - 1, r.Right - outer, r.Top + y, c, GuiLook::CornerFringe(radius, std::min(y, h - 1 - y)));
        if (y < width || y >= h - width) {
            fill(outer, w - outer, y, 1, c, c);
            continue;
        }
        // The inner outline is measured in its own rectangle, which starts Width pixels in and
        // down. With radius 12 and width 2, row 2 has an outer inset of 5 and an inner one of 2 +
        // 7 = 9, so the left band covers columns 5 to 8.
        int inner = width + GuiLook::RowInset(innerRadius, innerH, y - width);
        fill(outer, inner, y, 1, c, c);
        fill(w - inner, w - outer, y, 1, c, c);
    }
}

void GlassForm(TAsphyreCanvas& canvas, const TRect& r, const TGuiFill& glass, const TGuiFill& edge)
{
    using namespace GuiLook;
    auto rgb = [](uint32_t v, uint8_t a = 255) { return MakeColor(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), a); };
    // Stays 0 without an edge, so the glass then fills all of R with the full radius.
    int frame = 0;
    if (edge.Visible) {
        RoundedRing(canvas, r, FormRadius, FormRim, rgb(RimTop), rgb(RimBottom));
        TRect e = Shrink(r, FormRim);
        // Both ends of the mix share the edge colour's alpha, so only its brightness changes.
        TColor lit = Mix(edge.Colors.C[0], MakeColor(255, 255, 255, ColorA(edge.Colors.C[0])), 0.35f), shade = Scale(edge.Colors.C[3], EdgeShade);
        RoundedRing(canvas, e, FormRadius - FormRim, FormEdge, lit, shade);
        frame = FormRim + FormEdge;
    }
    if (!glass.Visible)
        return;
    TRect g = Shrink(r, frame);
    // The radius shrinks by as much as the rectangle (12 - 3 = 9 with an edge), so the glass
    // follows the inside of the frame.
    const int radius = FormRadius - frame;
    RoundedRect(canvas, g, radius, glass.Colors.C[0], glass.Colors.C[3]);
    // The sheen: the glass's upper part catches the light.
    TRect sheen { g.Left, g.Top, g.Right, g.Top + std::min(SheenHeight, g.Height() / 2) };
    if (!Empty(sheen)) {
        int h = sheen.Height();
        for (int y = 0; y < h; ++y) {
            // The sheen's rows are the glass's top rows, so they take the glass's corner insets.
            int inset = RowInset(radius, g.Height(), y);
            // Integer steps down the sheen: at the full 36 rows, alpha is 28 at row 0, 14 at row
            // 18 and 0 at row 35. It never rises again, so the first zero ends the loop.
            auto a = uint8_t(SheenAlpha * (h - y) / h);
            if (a == 0)
                break;
            canvas.FillQuad(PointRect(float(sheen.Left + inset), float(sheen.Top + y), float(sheen.Width() - 2 * inset), 1.0f),
                Color4(MakeColor(255, 255, 255, a)), EffectBlend);
        }
    }
}

TAsphyreImage* TImageRef::Get(const TAsphyreImages* list, const std::string& name) const
{
    if (!list || name.empty())
        return nullptr;
    // A null result is kept as well, so a missing name is not searched for again until the list,
    // the name or the count changes.
    if (list != m_list || name != m_name || list->Count() != m_count) {
        m_list = list;
        m_name = name;
        m_count = list->Count();
        m_image = list->Image(name);
    }
    return m_image;
}

} // namespace vosk::GuiDraw
