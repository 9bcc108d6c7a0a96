#pragma once

#include "platform/gui/TGuiControl.h"

namespace vosk {

// A screen panel: a background fill and an outline under its controls.
class TGuiForm : public TGuiControl {
public:
    explicit TGuiForm(TGuiControl* parent);
    const char* ClassName() const override { return "TGuiForm"; }
    void DescribeProperties(TGuiPropertyTable& table) const override;
    void DoDraw(TAsphyreCanvas& canvas) override;
};

} // namespace vosk
