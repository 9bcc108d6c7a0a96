#pragma once

#include <cstdint>

namespace vosk {

// Seed of the particle code's own generator. Nothing seeds it, so every run draws the same
// sequence; it is separate from the game's shared generator.
extern uint32_t ParticleSeed;

// A value between the smaller and the larger of A and B, both ends included; every call
// advances the seed once.
float RandomFloat(float a, float b);

} // namespace vosk
