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
    const uint64_t now = Clock::NowMicroseconds();
    if (now < m_nextDue)
        return;
    // However many intervals went by (a stopped process, a loaded machine), the event comes
    // once: the level clock must not lose every stalled second in one frame. The next one
    // stays on the timer's own grid, the first grid point after now.
    const uint64_t period = uint64_t(Interval) * 1000;
    m_nextDue += ((now - m_nextDue) / period + 1) * period;
    if (OnTimer)
        OnTimer();
}

} // namespace vosk
