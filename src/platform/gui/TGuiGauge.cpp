/*
 * Turns an integer position into a bar width and paints the bar between a rounded background and a
 * thin ring. SetProp stores the position and its two limits without comparing them, and BarRect
 * clamps the result each time it is asked, so the three numbers can be set in any order. DoDraw
 * goes from background to bar to ring, since what is drawn later lies on top.
 */
#include "platform/gui/TGuiGauge.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/GuiDraw.h"
#include "platform/gui/GuiLook.h"

namespace vosk {

TGuiGauge::TGuiGauge(TGuiControl* parent) : TGuiControl(parent)
{
    SetBounds(0, 0, 200, 16);
    Bkgrnd = TGuiFill(true, MakeColor(0x14, 0x21, 0x3D, 0xE0));
    Border = TGuiFill(true, MakeColor(0x3A, 0x86, 0xFF));
    Bar = TGuiFill(true, MakeColor(0x5B, 0x8B, 0xE8), MakeColor(0x5B, 0x8B, 0xE8), MakeColor(0x2B, 0x5B, 0xA8),
        MakeColor(0x2B, 0x5B, 0xA8));
}

TRect TGuiGauge::BarRect() const
{
    // Shrinks by the same 1 that DoDraw uses as ring thickness, to keep the bar within the ring.
    TRect inner = GuiDraw::Shrink(GetScreenRect(), 1);
    if (GuiDraw::Empty(inner))
        return { inner.Left, inner.Top, inner.Left, inner.Top };
    double frac;
    // Both differences are taken in double, so limits near the ends of int cannot overflow. When
    // the limits are equal or reversed there is no division, and the bar is either full or empty.
    if (MaxValue > MinValue)
        frac = std::clamp((double(Theta) - MinValue) / (double(MaxValue) - MinValue), 0.0, 1.0);
    else
        frac = Theta >= MaxValue ? 1.0 : 0.0;
    // With an inner width of 198 and Theta 25 in 0 to 100, 49.5 rounds to 50 pixels.
    int w = int(std::lround(inner.Width() * frac));
    return { inner.Left, inner.Top, inner.Left + w, inner.Bottom };
}

void TGuiGauge::DescribeProperties(TGuiPropertyTable& table) const
{
    TGuiControl::DescribeProperties(table);
    table.Description = "TGuiGauge is a bar filled in proportion to a position.";
    DescribeShared(table, GuiProp::Bkgrnd);
    DescribeShared(table, GuiProp::Border);
    using K = TGuiPropKind;
    table.Add(GuiProp::Theta, "theta", K::Integer, "The position");
    table.Add(GuiProp::MinValue, "minvalue", K::Integer, "The position of an empty bar");
    table.Add(GuiProp::MaxValue, "maxvalue", K::Integer, "The position of a full bar");
    table.Add(GuiProp::Bar, "bar", K::Fill, "The look of the filled part");
}

bool TGuiGauge::GetProp(int id, TGuiValue& value) const
{
    switch (id) {
    case GuiProp::Theta: value = Theta; return true;
    case GuiProp::MinValue: value = MinValue; return true;
    case GuiProp::MaxValue: value = MaxValue; return true;
    default: return TGuiControl::GetProp(id, value);
    }
}

bool TGuiGauge::SetProp(int id, const TGuiValue& value)
{
    const int* i = std::get_if<int>(&value);
    switch (id) {
    case GuiProp::Theta:
    case GuiProp::MinValue:
    case GuiProp::MaxValue:
        // Must come before the assignment below, which dereferences the pointer.
        if (!i) return false;
        (id == GuiProp::Theta ? Theta : id == GuiProp::MinValue ? MinValue : MaxValue) = *i;
        return true;
    default:
        return TGuiControl::SetProp(id, value);
    }
}

// GetFill and SetFill both have to know Bar: the loader copies the current fill through one and
// stores the changed copy through the other.
TGuiFill* TGuiGauge::GetFill(int id)
{
    return id == GuiProp::Bar ? &Bar : TGuiControl::GetFill(id);
}

bool TGuiGauge::SetFill(int id, const TGuiFill& fill)
{
    if (id == GuiProp::Bar) {
        Bar = fill;
        return true;
    }
    return TGuiControl::SetFill(id, fill);
}

void TGuiGauge::DoDraw(TAsphyreCanvas& canvas)
{
    TRect s = GetScreenRect();
    if (Bkgrnd.Visible)
        GuiDraw::RoundedRect(canvas, s, GuiLook::InsetRadius, Bkgrnd.Colors.C[0], Bkgrnd.Colors.C[3]);
    TRect bar = BarRect();
    // The bar keeps its left-to-right shading (a colour per corner), so it is a plain quad
    // set inside the rounded well's corners.
    if (Bar.Visible && !GuiDraw::Empty(bar))
        canvas.FillQuad(GuiDraw::Quad(bar), Bar.Colors, EffectBlend);
    if (Border.Visible)
        GuiDraw::RoundedRing(canvas, s, GuiLook::InsetRadius, 1, Border.Colors.C[0], Border.Colors.C[3]);
}

} // namespace vosk
