#pragma once

#include <string_view>

namespace vosk {

class TGuiControl;

// The GUI steps the level-flow screens repeat. Each looks its control up by name and does
// nothing when the UI file lacks it, so a damaged UI file costs a control, not the game.
TGuiControl* FindFlowControl(std::string_view name);

// Visible, then brought to the front.
void ShowFlowForm(std::string_view name);
// Invisible, then sent to the back.
void HideFlowForm(std::string_view name);
// Visibility only, the z-order untouched.
void SetFlowControlVisible(std::string_view name, bool visible);

} // namespace vosk
