#pragma once

#include "screens/ScreenControls.h"

namespace vosk {

// The frame of a menu screen: with Background, the full-screen picture "back" lies beneath
// everything the frame draws; then the GUI's tick and the frame shown.
void RenderMenuFrame(bool background);

} // namespace vosk
