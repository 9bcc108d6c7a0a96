#pragma once

#include <string>

#include "platform/gui/TGuiControl.h"

namespace vosk {

namespace GuiProp {
constexpr int LabelText = 0xC000, Alignment = 0xC001;
} // namespace GuiProp

enum class TGuiAlignment { Left, Center, Right };

// One line of text, vertically centred and aligned left, centre or right; a text wider than
// the label is drawn scaled down to its width. Takes no mouse.
class TGuiLabel : public TGuiControl {
public:
    explicit TGuiLabel(TGuiControl* parent);
    const char* ClassName() const override { return "TGuiLabel"; }
    bool AcceptsMouse() const override { return false; }

    std::string Text;
    TGuiAlignment Alignment = TGuiAlignment::Left;
    void SetText(const std::string& text) { Text = text; }

    // Where the text's top-left corner is drawn, in picture coordinates.
    void TextOrigin(int& x, int& y) const;
    // The scale the text is drawn at: 1, or less when it is wider than the label.
    float TextScale() const;

    void DescribeProperties(TGuiPropertyTable& table) const override;
    using TGuiControl::GetProp;
    using TGuiControl::SetProp;
    bool GetProp(int id, TGuiValue& value) const override;
    bool SetProp(int id, const TGuiValue& value) override;
    void DoDraw(TAsphyreCanvas& canvas) override;
};

} // namespace vosk
