/*
 * Places one line of text in its rectangle and draws it, shrunk if it is too wide. TextScale finds
 * the factor, TextOrigin uses it to find the corner, and DoDraw uses both. All three pick the font
 * by the same rule, which must stay the same in each, or the text would be measured in one font
 * and drawn in another.
 */
#include "platform/gui/TGuiLabel.h"

#include <cmath>

#include <strings.h>

#include "platform/TAsphyreFont.h"
#include "platform/gui/GuiDraw.h"

namespace vosk {

namespace {

constexpr TColor LabelColor = MakeColor(0xE8, 0xEE, 0xF8);

} // namespace

TGuiLabel::TGuiLabel(TGuiControl* parent) : TGuiControl(parent)
{
    SetBounds(0, 0, 120, 20);
    Font = TGuiFont("", LabelColor, LabelColor);
    DisabledFont = TGuiFont("", GuiDraw::Fade(LabelColor, 0.45f), GuiDraw::Fade(LabelColor, 0.45f));
    AttachLists();
}

void TGuiLabel::DescribeProperties(TGuiPropertyTable& table) const
{
    TGuiControl::DescribeProperties(table);
    table.Description = "TGuiLabel is one line of text.";
    DescribeShared(table, GuiProp::Bkgrnd);
    DescribeShared(table, GuiProp::Border);
    DescribeShared(table, GuiProp::Font);
    DescribeShared(table, GuiProp::DisabledFont);
    table.Add(GuiProp::LabelText, "text", TGuiPropKind::Text, "The text shown");
    table.Add(GuiProp::Alignment, "alignment", TGuiPropKind::Text, "left, center or right");
}

bool TGuiLabel::GetProp(int id, TGuiValue& value) const
{
    switch (id) {
    case GuiProp::LabelText: value = Text; return true;
    case GuiProp::Alignment:
        // These words are ones that SetProp accepts, so a value read here can be written back.
        value = std::string(Alignment == TGuiAlignment::Left ? "left" : Alignment == TGuiAlignment::Center ? "center" : "right");
        return true;
    default: return TGuiControl::GetProp(id, value);
    }
}

bool TGuiLabel::SetProp(int id, const TGuiValue& value)
{
    const std::string* s = std::get_if<std::string>(&value);
    switch (id) {
    case GuiProp::LabelText:
        if (!s) return false;
        Text = *s;
        return true;
    case GuiProp::Alignment:
        if (!s) return false;
        // Case does not matter, and "centre" is read back as "center". An unknown word returns
        // false and leaves the alignment as it was.
        if (strcasecmp(s->c_str(), "left") == 0)
            Alignment = TGuiAlignment::Left;
        else if (strcasecmp(s->c_str(), "center") == 0 || strcasecmp(s->c_str(), "centre") == 0)
            Alignment = TGuiAlignment::Center;
        else if (strcasecmp(s->c_str(), "right") == 0)
            Alignment = TGuiAlignment::Right;
        else
            return false;
        return true;
    default:
        return TGuiControl::SetProp(id, value);
    }
}

float TGuiLabel::TextScale() const
{
    // A disabled label falls back to the normal font when its disabled font resolves to nothing.
    const TGuiFont& font = (!Enabled && DisabledFont.GetFont()) ? DisabledFont : Font;
    TAsphyreFont* f = font.GetFont();
    int width = GetScreenRect().Width();
    if (!f || width <= 0 || Text.empty())
        return 1.0f;
    // Measured at scale 1, so the result does not depend on the scale the font had before. A text
    // 240 wide in a label 120 wide gives 0.5.
    float saved = f->Scale;
    f->Scale = 1.0f;
    float w = f->TextWidth(Text);
    f->Scale = saved;
    return w > float(width) ? float(width) / w : 1.0f;
}

void TGuiLabel::TextOrigin(int& x, int& y) const
{
    const TGuiFont& font = (!Enabled && DisabledFont.GetFont()) ? DisabledFont : Font;
    TRect s = GetScreenRect();
    float scale = TextScale();
    int w = font.TextWidth(Text), h = font.TextHeight();
    // A shrunk text fills the label's width, so all three alignments give the same x. A height of
    // 16 at scale 0.5 becomes 8, which puts y 6 below the top of a label 20 high.
    if (scale < 1.0f) {
        w = s.Width();
        h = int(std::lround(float(h) * scale));
    }
    switch (Alignment) {
    case TGuiAlignment::Left: x = s.Left; break;
    case TGuiAlignment::Center: x = s.Left + (s.Width() - w) / 2; break;
    case TGuiAlignment::Right: x = s.Right - w; break;
    }
    y = s.Top + (s.Height() - h) / 2;
}

void TGuiLabel::DoDraw(TAsphyreCanvas& canvas)
{
    TRect s = GetScreenRect();
    if (Bkgrnd.Visible)
        canvas.FillQuad(GuiDraw::Quad(s), Bkgrnd.Colors, EffectBlend);
    if (!Text.empty()) {
        const TGuiFont& font = (!Enabled && DisabledFont.GetFont()) ? DisabledFont : Font;
        int x, y;
        TextOrigin(x, y);
        // A text wider than the label (a long name in a narrow column) is drawn smaller
        // rather than running into its neighbours.
        TAsphyreFont* f = font.GetFont();
        float scale = TextScale();
        if (f && scale < 1.0f) {
            // The scale is stored in the font object, which outlives this call, so it must be put
            // back after drawing.
            float saved = f->Scale;
            f->Scale = scale;
            f->TextOut(canvas, Text, float(x), float(y), font.Top, font.Bottom);
            f->Scale = saved;
        } else {
            font.TextOut(canvas, Text, float(x), float(y));
        }
    }
    // Outside the test for empty text, so a label without text still shows its frame.
    if (Border.Visible)
        canvas.FrameQuad(GuiDraw::Quad(s), Border.Colors, EffectBlend);
}

} // namespace vosk
