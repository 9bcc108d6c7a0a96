#pragma once

#include "Synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vosk::soundc {

// A sound effect recipe: layers mixed, cleaned of DC, faded at both ends and brought to
// its peak level.
struct Effect {
    double Length = -1;  // seconds; negative: up to the end of the last layer
    double Peak = 0.7;   // of full scale
    double Fade = 0.003; // seconds of fade-in and fade-out
    std::vector<Layer> Layers;
};

// Throws std::runtime_error naming the line on a mistake.
Effect ParseEffect(const std::string& text);
std::vector<std::int16_t> RenderEffect(const Effect& effect);

// Mono 16-bit PCM at SampleRate.
void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples);

// The float signal to 16 bits, rounding and clipping.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& signal);

} // namespace vosk::soundc
