/*
 * Draws a push button in its idle, hovered, pressed and disabled looks, and offers its caption,
 * glyph and fonts as properties. Each frame DoDraw takes the pointer state from the base control,
 * gets the face rectangle, draws either the glyph pattern or a rounded gradient, and centres the
 * caption on top. Property calls handle the button's own ids here and hand the rest to
 * TGuiControl.
 */
#include "platform/gui/TGuiButton.h"

#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreImage.h"
#include "platform/gui/GuiLook.h"

namespace vosk {

namespace {

// Splits a packed colour into bytes: 0x112233 passes 0x11, 0x22 and 0x33 on, in that order.
constexpr TColor Rgb(uint32_t v) { return MakeColor(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)); }
constexpr TColor FaceTop = Rgb(GuiLook::ButtonTop);
constexpr TColor FaceBottom = Rgb(GuiLook::ButtonBottom);
constexpr float HoverFactor = GuiLook::HoverFactor;
constexpr float PressedFactor = GuiLook::PressedFactor;
constexpr float DisabledAlpha = GuiLook::DisabledAlpha;
constexpr int Radius = GuiLook::ButtonRadius;

} // namespace

TGuiButton::TGuiButton(TGuiControl* parent) : TGuiControl(parent)
{
    SetBounds(0, 0, 120, 32);
    Font = TGuiFont("", MakeColor(0xF2, 0xF6, 0xFF), MakeColor(0xCF, 0xE0, 0xFF));
    DisabledFont = TGuiFont("", MakeColor(0xF2, 0xF6, 0xFF), MakeColor(0xCF, 0xE0, 0xFF));
    // The fonts assigned above come without a list and replace the ones the base constructor had
    // attached, so the list must be set again after them.
    AttachLists();
}

TAsphyreImage* TGuiButton::GlyphImage() const
{
    return m_glyph.Get(Images(), ImageName);
}

TRect TGuiButton::FaceRect() const
{
    TRect r = GetScreenRect();
    // Only the gradient face sinks by a pixel; a glyph shows the press through its own pattern.
    // Moving both edges keeps the height, and the caption follows because it is centred on this
    // rectangle.
    if (IsPressed() && Enabled && !GlyphImage()) {
        ++r.Top;
        ++r.Bottom;
    }
    return r;
}

void TGuiButton::DescribeProperties(TGuiPropertyTable& table) const
{
    TGuiControl::DescribeProperties(table);
    table.Description = "TGuiButton is a push button with a caption and an optional glyph image.";
    DescribeShared(table, GuiProp::Font);
    DescribeShared(table, GuiProp::DisabledFont);
    using K = TGuiPropKind;
    table.Add(GuiProp::Caption, "caption", K::Text, "The text on the button");
    table.Add(GuiProp::Image, "image", K::Image, "The glyph image");
    table.Add(GuiProp::NormalGlyph, "normalglyph", K::Integer, "Glyph pattern when idle");
    table.Add(GuiProp::ClickedGlyph, "clickedglyph", K::Integer, "Glyph pattern while pressed");
    table.Add(GuiProp::DisabledGlyph, "disabledglyph", K::Integer, "Glyph pattern while disabled");
}

bool TGuiButton::GetProp(int id, TGuiValue& value) const
{
    switch (id) {
    case GuiProp::Caption: value = Caption; return true;
    case GuiProp::Image: value = ImageName; return true;
    case GuiProp::NormalGlyph: value = NormalGlyph; return true;
    case GuiProp::ClickedGlyph: value = ClickedGlyph; return true;
    case GuiProp::DisabledGlyph: value = DisabledGlyph; return true;
    default: return TGuiControl::GetProp(id, value);
    }
}

bool TGuiButton::SetProp(int id, const TGuiValue& value)
{
    const int* i = std::get_if<int>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    switch (id) {
    case GuiProp::Caption:
        if (!s) return false;
        Caption = *s;
        return true;
    case GuiProp::Image:
        if (!s) return false;
        ImageName = *s;
        return true;
    case GuiProp::NormalGlyph:
    case GuiProp::ClickedGlyph:
    case GuiProp::DisabledGlyph:
        if (!i || *i < 0) return false;
        (id == GuiProp::NormalGlyph ? NormalGlyph : id == GuiProp::ClickedGlyph ? ClickedGlyph : DisabledGlyph) = *i;
        return true;
    default:
        return TGuiControl::SetProp(id, value);
    }
}

void TGuiButton::DoDraw(TAsphyreCanvas& canvas)
{
    // IsPressed also needs the pointer over the button, so a press dragged off the face loses the
    // pressed look until the pointer returns.
    const bool pressed = Enabled && IsPressed();
    const bool hovered = Enabled && IsHovered();
    const float alpha = Enabled ? 1.0f : DisabledAlpha;
    TRect face = FaceRect();

    if (TAsphyreImage* glyph = GlyphImage()) {
        int pattern = !Enabled ? DisabledGlyph : pressed ? ClickedGlyph : NormalGlyph;
        // Fades the glyph only when the disabled pattern equals the normal one: with both at 0
        // nothing else would mark the state, while patterns 0 and 2 differ and are drawn at full
        // strength.
        float a = (!Enabled && DisabledGlyph == NormalGlyph) ? DisabledAlpha : 1.0f;
        canvas.TexMap(glyph, GuiDraw::Quad(face), Color4(GuiDraw::Fade(ColorWhite, a)), pattern, EffectBlend);
        // Hover: the glyph once more, added faintly, so only its own pixels brighten.
        if (hovered && !pressed)
            canvas.TexMap(glyph, GuiDraw::Quad(face), Color4(MakeColor(255, 255, 255, 0x40)), pattern, EffectAdd);
    } else {
        float factor = pressed ? PressedFactor : hovered ? HoverFactor : 1.0f;
        GuiDraw::RoundedRect(canvas, face, Radius, GuiDraw::Fade(GuiDraw::Scale(FaceTop, factor), alpha),
            GuiDraw::Fade(GuiDraw::Scale(FaceBottom, factor), alpha));
    }

    if (Caption.empty())
        return;
    const TGuiFont& font = (!Enabled && DisabledFont.GetFont()) ? DisabledFont : Font;
    if (!font.GetFont())
        return;
    int w = font.TextWidth(Caption), h = font.TextHeight();
    // Integer halves: a 51 pixel caption on a 120 pixel face starts 34 pixels in, and a 150 pixel
    // one starts 15 pixels left of the face, overhanging evenly.
    float x = float(face.Left + (face.Width() - w) / 2);
    float y = float(face.Top + (face.Height() - h) / 2);
    // DisabledFont already has its own colours; the ordinary font standing in for it is faded
    // instead.
    if (Enabled || &font == &DisabledFont)
        font.TextOut(canvas, Caption, x, y);
    else
        font.GetFont()->TextOut(canvas, Caption, x, y, GuiDraw::Fade(font.Top, alpha), GuiDraw::Fade(font.Bottom, alpha));
}

} // namespace vosk
