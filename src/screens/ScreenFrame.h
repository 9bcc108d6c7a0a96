#pragma once

namespace vosk {

// The end of every screen's render step: the frame through the device (black, cleared),
// the GUI's tick where the screen has one, and the frame shown.
void RenderScreenFrame(bool updateGui);

} // namespace vosk
