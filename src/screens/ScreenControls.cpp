/*
 * Wraps name lookups in the main form's GUI so that screens can show, hide, enable or relabel
 * controls without holding pointers. Each helper looks the control up again on every call and
 * quietly skips a missing one.
 */
#include "screens/ScreenControls.h"

#include "app/TForm1.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiLabel.h"

namespace vosk {

TGuiControl* FindScreenControl(std::string_view name)
{
    if (!Form1 || !Form1->GuiBase)
        return nullptr;
    return Form1->GuiBase->FindControl(name);
}

void ShowScreenForm(std::string_view name)
{
    if (TGuiControl* form = FindScreenControl(name)) {
        form->SetVisible(true);
        form->BringToFront();
    }
}

void HideScreenForm(std::string_view name)
{
    if (TGuiControl* form = FindScreenControl(name)) {
        form->SetVisible(false);
        form->SendToBack();
    }
}

void SetScreenControlVisible(std::string_view name, bool visible)
{
    if (TGuiControl* control = FindScreenControl(name))
        control->SetVisible(visible);
}

void SetScreenControlEnabled(std::string_view name, bool enabled)
{
    if (TGuiControl* control = FindScreenControl(name))
        control->SetEnabled(enabled);
}

void SetScreenLabel(std::string_view name, const std::string& text)
{
    // A control of that name that is not a TGuiLabel also gives null here, so it stays untouched.
    if (auto* label = FindScreenControlAs<TGuiLabel>(name))
        label->SetText(text);
}

} // namespace vosk
