/*
 * Shows one pattern of an image that is looked up by name when it is needed. Setting the name does
 * no lookup, so SetProp accepts a name that resolves to nothing, and DoDraw then paints nothing.
 */
#include "platform/gui/TGuiImage.h"

#include "platform/TAsphyreImage.h"

namespace vosk {

TGuiImage::TGuiImage(TGuiControl* parent) : TGuiControl(parent)
{
    SetBounds(0, 0, 64, 64);
}

TAsphyreImage* TGuiImage::Picture() const
{
    // The current ImageName is passed on every call, so a changed name needs no extra step in
    // SetProp.
    return m_picture.Get(Images(), ImageName);
}

void TGuiImage::DescribeProperties(TGuiPropertyTable& table) const
{
    TGuiControl::DescribeProperties(table);
    table.Description = "TGuiImage shows one pattern of an image.";
    using K = TGuiPropKind;
    table.Add(GuiProp::ImageName, "image", K::Image, "The image shown");
    table.Add(GuiProp::Pattern, "pattern", K::Integer, "The pattern of the image");
    table.Add(GuiProp::Stretch, "stretch", K::Boolean, "Whether the pattern is stretched over the control");
}

bool TGuiImage::GetProp(int id, TGuiValue& value) const
{
    switch (id) {
    case GuiProp::ImageName: value = ImageName; return true;
    case GuiProp::Pattern: value = Pattern; return true;
    case GuiProp::Stretch: value = Stretch; return true;
    default: return TGuiControl::GetProp(id, value);
    }
}

bool TGuiImage::SetProp(int id, const TGuiValue& value)
{
    switch (id) {
    case GuiProp::ImageName:
        if (auto* s = std::get_if<std::string>(&value)) {
            ImageName = *s;
            return true;
        }
        return false;
    case GuiProp::Pattern:
        // Only negative numbers are refused; the image is not consulted, so the pattern can be set
        // before the image name.
        if (auto* i = std::get_if<int>(&value); i && *i >= 0) {
            Pattern = *i;
            return true;
        }
        return false;
    case GuiProp::Stretch:
        if (auto* b = std::get_if<bool>(&value)) {
            Stretch = *b;
            return true;
        }
        return false;
    default:
        return TGuiControl::SetProp(id, value);
    }
}

void TGuiImage::DoDraw(TAsphyreCanvas& canvas)
{
    TAsphyreImage* picture = Picture();
    if (!picture)
        return;
    TRect s = GetScreenRect();
    // Stretched, the pattern takes the control's whole rectangle. Otherwise only the top left
    // corner is passed on, and the control's width and height play no part.
    if (Stretch)
        canvas.TexMap(picture, PointRect(float(s.Left), float(s.Top), float(s.Width()), float(s.Height())),
            Color4(ColorWhite), Pattern, EffectBlend);
    else
        canvas.Draw(picture, float(s.Left), float(s.Top), Pattern, EffectBlend);
}

} // namespace vosk
