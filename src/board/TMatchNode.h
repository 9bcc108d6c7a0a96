#pragma once

#include <cstdint>

namespace vosk {

// One matched cell awaiting removal; the engine's MatchList is a stack of these, newest first.
struct TMatchNode {
    uint8_t X = 0;
    uint8_t Y = 0;
    TMatchNode* Next = nullptr;
};

} // namespace vosk
