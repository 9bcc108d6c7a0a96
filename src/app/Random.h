#pragma once

#include <cstdint>

namespace vosk {

// The game's one shared random generator: a 32-bit linear congruential generator, seeded once
// at start-up (the harness seeds it from its script). The particle code has its own.
extern uint32_t RandSeed;

// A whole number 0 <= n < Range; 0 when Range <= 0.
int32_t Random(int32_t range);
// A real number 0 <= x < 1.
double RandomReal();
// Seeds from the high-resolution clock.
void Randomize();

} // namespace vosk
