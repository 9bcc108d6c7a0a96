#pragma once

namespace vosk {

// Asks the main form to close, the way the window's close box does: FormCloseQuery decides,
// and a granted close runs FormClose and ends the application's loop.
void RequestFormClose();

} // namespace vosk
