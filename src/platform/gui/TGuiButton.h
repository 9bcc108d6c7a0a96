#pragma once

#include <string>

#include "platform/gui/GuiDraw.h"
#include "platform/gui/TGuiControl.h"

namespace vosk {

class TAsphyreImage;

namespace GuiProp {
constexpr int Caption = 0xB000, Image = 0xB001, NormalGlyph = 0xB002, ClickedGlyph = 0xB003,
              DisabledGlyph = 0xB004;
} // namespace GuiProp

// A push button: a caption over a glyph image pattern or, without an image, a rounded
// gradient face. Hover, pressed and disabled each have their look.
class TGuiButton : public TGuiControl {
public:
    explicit TGuiButton(TGuiControl* parent);
    const char* ClassName() const override { return "TGuiButton"; }

    std::string Caption;
    std::string ImageName; // "" for none
    int NormalGlyph = 0;
    int ClickedGlyph = 0;
    int DisabledGlyph = 0;

    // The glyph image, or nullptr without one (or when the GUI has no image of that name).
    TAsphyreImage* GlyphImage() const;
    // The face rectangle as drawn now (one pixel lower while pressed).
    TRect FaceRect() const;

    void DescribeProperties(TGuiPropertyTable& table) const override;
    using TGuiControl::GetProp;
    using TGuiControl::SetProp;
    bool GetProp(int id, TGuiValue& value) const override;
    bool SetProp(int id, const TGuiValue& value) override;
    void DoDraw(TAsphyreCanvas& canvas) override;

private:
    GuiDraw::TImageRef m_glyph;
};

} // namespace vosk
