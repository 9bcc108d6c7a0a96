#pragma once

#include <cstdint>

namespace vosk {

// The one clock every timer and frame step reads. The game uses the system's monotonic
// clock; the harness switches to a virtual clock that only moves when it is advanced.
namespace Clock {

uint64_t NowMicroseconds();
void SleepMicroseconds(uint64_t us); // returns at once while the clock is virtual

void UseVirtual(uint64_t startMicroseconds = 1000000);
bool IsVirtual();
void Advance(uint64_t microseconds); // virtual clock only

} // namespace Clock

// Milliseconds since an arbitrary start, wrapping modulo 2^32 like the Windows call.
uint32_t GetTickCount();

} // namespace vosk
