#pragma once

#include "platform/gui/TGuiControl.h"

namespace vosk {

// A screen panel under its controls: its background fill as rounded glass and its border
// colour as the edge light inside a metal rim.
class TGuiForm : public TGuiControl {
public:
    explicit TGuiForm(TGuiControl* parent);
    const char* ClassName() const override { return "TGuiForm"; }
    void DescribeProperties(TGuiPropertyTable& table) const override;
    void DoDraw(TAsphyreCanvas& canvas) override;
};

} // namespace vosk
