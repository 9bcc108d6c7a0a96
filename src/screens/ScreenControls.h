#pragma once

#include <string>
#include <string_view>

#include "platform/gui/TGuiControl.h"

namespace vosk {

// The GUI steps every screen repeats. Each looks its control up by name and does nothing when
// there is no main form or the UI file lacks the control, so a damaged UI file costs a
// control, not the game.
TGuiControl* FindScreenControl(std::string_view name);

template<typename T>
T* FindScreenControlAs(std::string_view name)
{
    return dynamic_cast<T*>(FindScreenControl(name));
}

// Visible, then brought to the front of its parent.
void ShowScreenForm(std::string_view name);
// Invisible, then sent to the back of its parent.
void HideScreenForm(std::string_view name);
// Visibility only, the z-order untouched.
void SetScreenControlVisible(std::string_view name, bool visible);
void SetScreenControlEnabled(std::string_view name, bool enabled);
void SetScreenLabel(std::string_view name, const std::string& text);

} // namespace vosk
