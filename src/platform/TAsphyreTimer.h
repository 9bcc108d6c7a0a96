#pragma once

#include <cstdint>
#include <functional>

namespace vosk {

// The frame driver: fires OnTimer from the application's idle loop at most MaxFPS times a
// second; TApplication sleeps the rest of each period.
class TAsphyreTimer {
public:
    int MaxFPS = 100;
    bool Enabled = false;
    std::function<void()> OnTimer;

    // Called by the idle loop: fires when a period has passed; returns microseconds until the next.
    uint64_t Idle();

private:
    uint64_t m_nextDue = 0;
};

} // namespace vosk
