#pragma once

#include <string_view>

#include "platform/gui/TGuiControl.h"

namespace vosk {

// GUI look-ups of the profile and high-score screens. A control the UI file lacks is
// nullptr and the step that wanted it is skipped.
TGuiControl* FindProfileControl(std::string_view name);

template<typename T>
T* FindProfileControlAs(std::string_view name)
{
    return dynamic_cast<T*>(FindProfileControl(name));
}

// Visible and to the front; invisible and to the back.
void ShowProfileForm(std::string_view name);
void HideProfileForm(std::string_view name);

void SetProfileControlEnabled(std::string_view name, bool enabled);
void SetProfileLabel(std::string_view name, const std::string& text);

// The key-released flag of this frame (13 Enter, 27 Esc).
bool ProfileKeyReleased(int key);

} // namespace vosk
