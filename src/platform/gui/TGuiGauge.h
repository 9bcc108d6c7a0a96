#pragma once

#include "platform/gui/TGuiControl.h"

namespace vosk {

namespace GuiProp {
constexpr int Theta = 0xD000, MinValue = 0xD001, MaxValue = 0xD002, Bar = 0xD003;
} // namespace GuiProp

// A bar that fills from the left with the position Theta between MinValue and MaxValue.
class TGuiGauge : public TGuiControl {
public:
    explicit TGuiGauge(TGuiControl* parent);
    const char* ClassName() const override { return "TGuiGauge"; }
    bool AcceptsMouse() const override { return false; }

    int Theta = 0;
    int MinValue = 0;
    int MaxValue = 100;
    TGuiFill Bar;

    // The filled part in picture coordinates (empty at or below MinValue).
    TRect BarRect() const;

    void DescribeProperties(TGuiPropertyTable& table) const override;
    using TGuiControl::GetProp;
    using TGuiControl::SetProp;
    bool GetProp(int id, TGuiValue& value) const override;
    bool SetProp(int id, const TGuiValue& value) override;
    TGuiFill* GetFill(int id) override;
    bool SetFill(int id, const TGuiFill& fill) override;
    void DoDraw(TAsphyreCanvas& canvas) override;
};

} // namespace vosk
