#pragma once

#include <string>

namespace vosk {

// The system's own message box (UTF-8 texts, an OK button), for when the game has no window to
// draw its own in: a failed start. Returns once it is dismissed, or at once when a desktop
// signal comes (see TDesktopSignals); false when no box could be shown.
//
// SDL's box runs a loop of its own, in a process of its own, that neither looks at the
// desktop's signals nor ends with the game. So it is shown from a child of ours in a process
// group of its own, which a signal takes down, box and all; and that child dies with the game
// should the game be killed outright. While this process has SDL's video running (the child
// would share its connection to the window system), the box is shown here instead, and then
// only its OK ends it.
bool ShowSystemMessageBox(const std::string& title, const std::string& text);

} // namespace vosk
