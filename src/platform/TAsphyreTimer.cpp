#include "platform/TAsphyreTimer.h"

#include "platform/Clock.h"

namespace vosk {

uint64_t TAsphyreTimer::Idle()
{
    const uint64_t period = MaxFPS > 0 ? uint64_t(1000000 / MaxFPS) : 0;
    if (!Enabled)
        return period > 0 ? period : 10000;
    uint64_t now = Clock::NowMicroseconds();
    if (now < m_nextDue)
        return m_nextDue - now;
    // Periods lie on a grid; after a stall the grid restarts rather than firing to catch up.
    if (m_nextDue + period <= now)
        m_nextDue = now + period;
    else
        m_nextDue += period;
    if (OnTimer)
        OnTimer();
    now = Clock::NowMicroseconds();
    return now < m_nextDue ? m_nextDue - now : 0;
}

} // namespace vosk
