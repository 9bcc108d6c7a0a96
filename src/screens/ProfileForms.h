#pragma once

#include "screens/ScreenControls.h"

namespace vosk {

// The key-released flag of this frame (13 Enter, 27 Esc).
bool ProfileKeyReleased(int key);

} // namespace vosk
