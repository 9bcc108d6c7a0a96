#pragma once

#include <cstdint>
#include <functional>

namespace vosk {

// A window timer: fires OnTimer every Interval milliseconds while Enabled. Switching it on
// starts a fresh interval. Like the desktop's window timer, intervals missed during a stall
// are not made up: one event, then the regular grid again.
class TTimer {
public:
    uint32_t Interval = 1000;
    std::function<void()> OnTimer;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Called by the message loop: fires once when at least one interval has elapsed.
    void Poll();

private:
    bool m_enabled = false;
    uint64_t m_nextDue = 0;
};

} // namespace vosk
