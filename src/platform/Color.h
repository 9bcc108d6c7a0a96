#pragma once

#include <cstdint>

namespace vosk {

// Colours are $AABBGGRR: alpha in the top byte, red in the low byte.
using TColor = uint32_t;

constexpr TColor MakeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return (TColor(a) << 24) | (TColor(b) << 16) | (TColor(g) << 8) | TColor(r);
}
constexpr uint8_t ColorR(TColor c) { return uint8_t(c); }
constexpr uint8_t ColorG(TColor c) { return uint8_t(c >> 8); }
constexpr uint8_t ColorB(TColor c) { return uint8_t(c >> 16); }
constexpr uint8_t ColorA(TColor c) { return uint8_t(c >> 24); }

constexpr TColor ColorWhite = 0xFFFFFFFF;

// Blend effect codes taken by every draw call. The high byte names the source factor,
// the low byte the destination factor (5 = source alpha, 4 = one minus source alpha,
// 2 = one); 1 is a plain copy. Any other code draws as EffectBlend.
constexpr int EffectOpaque = 1;
constexpr int EffectBlend = 1284; // 0x0504: straight alpha blending
constexpr int EffectAdd = 1282;   // 0x0502: additive, weighted by source alpha (particles)

} // namespace vosk
