#include "platform/TTimer.h"

#include "platform/Clock.h"

namespace vosk {

void TTimer::SetEnabled(bool on)
{
    if (on && !m_enabled)
        m_nextDue = Clock::NowMicroseconds() + uint64_t(Interval) * 1000;
    m_enabled = on;
}

void TTimer::Poll()
{
    if (!m_enabled || Interval == 0)
        return;
    const uint64_t period = uint64_t(Interval) * 1000;
    // Catch up one event per elapsed interval; the handler may switch the timer off.
    while (m_enabled && Clock::NowMicroseconds() >= m_nextDue) {
        m_nextDue += period;
        if (OnTimer)
            OnTimer();
    }
}

} // namespace vosk
