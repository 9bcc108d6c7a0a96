#include "screens/ProfileForms.h"

#include "app/TForm1.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiLabel.h"

namespace vosk {

TGuiControl* FindProfileControl(std::string_view name)
{
    if (!Form1 || !Form1->GuiBase)
        return nullptr;
    return Form1->GuiBase->FindControl(name);
}

void ShowProfileForm(std::string_view name)
{
    if (TGuiControl* form = FindProfileControl(name)) {
        form->SetVisible(true);
        form->BringToFront();
    }
}

void HideProfileForm(std::string_view name)
{
    if (TGuiControl* form = FindProfileControl(name)) {
        form->SetVisible(false);
        form->SendToBack();
    }
}

void SetProfileControlEnabled(std::string_view name, bool enabled)
{
    if (TGuiControl* control = FindProfileControl(name))
        control->SetEnabled(enabled);
}

void SetProfileLabel(std::string_view name, const std::string& text)
{
    if (auto* label = FindProfileControlAs<TGuiLabel>(name))
        label->SetText(text);
}

bool ProfileKeyReleased(int key)
{
    return Form1 && key >= 0 && key < 256 && Form1->KeyReleased[size_t(key)];
}

} // namespace vosk
