#pragma once

#include <cstdint>

namespace vosk {

struct FSOUND_STREAM;

// One sound effect.
struct TSoundSlot {
    FSOUND_STREAM* Stream = nullptr; // nullptr when the file failed to open
    int32_t Channel = -1;            // of the last play; negative when it found none
    bool Playing = false;            // started and not stopped by the game
};

} // namespace vosk
