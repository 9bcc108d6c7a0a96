#pragma once

#include <cmath>
#include <cstdint>

namespace vosk {

// A colour as four float channels, in the byte order of a packed $AABBGGRR colour.
struct TColorF {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;
};

// Inline: the particle update runs these once per particle and step.

namespace detail {
inline float ClampChannel(float v, float high, float over)
{
    if (!(v >= 0))
        return 0;
    return v > high ? over : v;
}

inline uint32_t PackChannel(float v)
{
    // Unclamped channels can be anything; keep the conversion defined for all of them.
    const double rounded = std::nearbyint(double(v)); // halves to even
    if (!(std::fabs(rounded) < 9.0e18))
        return 0;
    return uint32_t(int64_t(rounded)) & 0xFFu;
}
} // namespace detail

// Negative or NaN channels become 0; R, G, B above 255 become 255 and A above 255 becomes 254.
inline TColorF ColorClamp(TColorF c)
{
    return { detail::ClampChannel(c.R, 255, 255), detail::ClampChannel(c.G, 255, 255),
        detail::ClampChannel(c.B, 255, 255), detail::ClampChannel(c.A, 255, 254) };
}

// Each channel rounded half to even and cut to 8 bits; R lowest, A highest.
inline uint32_t ColorPack(TColorF c)
{
    return detail::PackChannel(c.R) | (detail::PackChannel(c.G) << 8) | (detail::PackChannel(c.B) << 16)
        | (detail::PackChannel(c.A) << 24);
}

inline TColorF ColorMake(float r, float g, float b, float a, bool clamp)
{
    const TColorF c { r, g, b, a };
    return clamp ? ColorClamp(c) : c;
}

// The channels of a packed colour, 0 to 255.
inline TColorF ColorUnpack(uint32_t c)
{
    return { float(c & 0xFF), float((c >> 8) & 0xFF), float((c >> 16) & 0xFF), float(c >> 24) };
}

// Channels (To - From) / N, To's channels taken from its bytes; not clamped.
inline TColorF ColorStep(TColorF from, uint32_t to, float n)
{
    const TColorF t = ColorUnpack(to);
    return { (t.R - from.R) / n, (t.G - from.G) / n, (t.B - from.B) / n, (t.A - from.A) / n };
}

inline TColorF ColorFill(float v) { return { v, v, v, v }; }
inline TColorF ColorAdd(TColorF a, TColorF b) { return { a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A }; }
inline TColorF ColorMul(TColorF a, TColorF b) { return { a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A }; }

} // namespace vosk
