#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace vosk {
namespace Clock {

namespace {
bool g_virtual = false;
uint64_t g_virtualNow = 0;

uint64_t SteadyMicroseconds()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    // Start at one second so that no caller ever sees 0, which the frame step reads as "never".
    return uint64_t(duration_cast<microseconds>(steady_clock::now() - start).count()) + 1000000;
}
} // namespace

uint64_t NowMicroseconds()
{
    return g_virtual ? g_virtualNow : SteadyMicroseconds();
}

void SleepMicroseconds(uint64_t us)
{
    if (g_virtual || us == 0)
        return;
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void UseVirtual(uint64_t startMicroseconds)
{
    g_virtual = true;
    g_virtualNow = startMicroseconds;
}

bool IsVirtual() { return g_virtual; }

void Advance(uint64_t microseconds)
{
    if (g_virtual)
        g_virtualNow += microseconds;
}

} // namespace Clock

uint32_t GetTickCount()
{
    return uint32_t(Clock::NowMicroseconds() / 1000);
}

} // namespace vosk
