/*
 * Finds GUI controls by name for the level-flow screens and changes their visibility and stacking
 * only when the lookup succeeds.
 */
#include "screens/FlowControls.h"

#include "app/TForm1.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiControl.h"

namespace vosk {

TGuiControl* FindFlowControl(std::string_view name)
{
    // A call made before the main form or its GUI exists gets null, which the helpers below treat
    // like an unknown name.
    if (!Form1 || !Form1->GuiBase)
        return nullptr;
    return Form1->GuiBase->FindControl(name);
}

void ShowFlowForm(std::string_view name)
{
    if (TGuiControl* form = FindFlowControl(name)) {
        form->SetVisible(true);
        form->BringToFront();
    }
}

void HideFlowForm(std::string_view name)
{
    if (TGuiControl* form = FindFlowControl(name)) {
        form->SetVisible(false);
        form->SendToBack();
    }
}

void SetFlowControlVisible(std::string_view name, bool visible)
{
    if (TGuiControl* control = FindFlowControl(name))
        control->SetVisible(visible);
}

} // namespace vosk
