#pragma once

#include <string>

#include "platform/gui/GuiDraw.h"
#include "platform/gui/TGuiControl.h"

namespace vosk {

class TAsphyreImage;

namespace GuiProp {
constexpr int ImageName = 0xF000, Pattern = 0xF001, Stretch = 0xF002;
} // namespace GuiProp

// A picture on a form: one pattern of a named image, unscaled or stretched. Takes no mouse.
class TGuiImage : public TGuiControl {
public:
    explicit TGuiImage(TGuiControl* parent);
    const char* ClassName() const override { return "TGuiImage"; }
    bool AcceptsMouse() const override { return false; }

    std::string ImageName;
    int Pattern = 0;
    bool Stretch = false;
    TAsphyreImage* Picture() const;

    void DescribeProperties(TGuiPropertyTable& table) const override;
    using TGuiControl::GetProp;
    using TGuiControl::SetProp;
    bool GetProp(int id, TGuiValue& value) const override;
    bool SetProp(int id, const TGuiValue& value) override;
    void DoDraw(TAsphyreCanvas& canvas) override;

private:
    GuiDraw::TImageRef m_picture;
};

} // namespace vosk
