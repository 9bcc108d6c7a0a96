#pragma once

#include <cstdint>

namespace vosk {

// A colour as four float channels, in the byte order of a packed $AABBGGRR colour.
struct TColorF {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;
};

// Negative or NaN channels become 0; R, G, B above 255 become 255 and A above 255 becomes 254.
TColorF ColorClamp(TColorF c);
// Each channel rounded half to even and cut to 8 bits; R lowest, A highest.
uint32_t ColorPack(TColorF c);
TColorF ColorMake(float r, float g, float b, float a, bool clamp);
// Channels (To - From) / N, To's channels taken from its bytes; not clamped.
TColorF ColorStep(TColorF from, uint32_t to, float n);
TColorF ColorFill(float v);
TColorF ColorAdd(TColorF a, TColorF b);
TColorF ColorMul(TColorF a, TColorF b);
// The channels of a packed colour, 0 to 255.
TColorF ColorUnpack(uint32_t c);

} // namespace vosk
