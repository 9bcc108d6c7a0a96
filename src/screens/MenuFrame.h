#pragma once

namespace vosk {

class TGuiControl;

// Helpers the menu screens share: their forms by name and the end of their render steps.

// The GUI control of that name, or nullptr (no main form, or the UI file lacks it).
TGuiControl* MenuControl(const char* name);
// Shows a screen's form and brings it to the front of its parent.
void ShowScreenForm(const char* name);
// Hides a screen's form and sends it to the back of its parent.
void HideScreenForm(const char* name);

// The frame of a menu screen: with Background, the full-screen picture "back" lies beneath
// everything the frame draws; then the GUI's tick and the frame shown.
void RenderMenuFrame(bool background);

} // namespace vosk
