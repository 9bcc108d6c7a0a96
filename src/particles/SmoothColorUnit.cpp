/*
 * Does the particle colours' arithmetic on float channels and converts them to and from packed
 * 32-bit values. Sums, products and steps may leave the range 0 to 255; ColorClamp brings them
 * back.
 */
#include "particles/SmoothColorUnit.h"

#include <cmath>

namespace vosk {

namespace {

float ClampChannel(float v, float high, float over)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(v >= 0))
        return 0;
    return v > high ? over : v;
}

uint32_t PackChannel(float v)
{
    // Unclamped channels can be anything; keep the conversion defined for all of them.
    double rounded = std::nearbyint(double(v));
    if (!(std::fabs(rounded) < 9.0e18))
        return 0;
    // The signed 64-bit step keeps negative values defined, and the mask wraps them: -1 packs as
    // 255, 256 as 0.
    return uint32_t(int64_t(rounded)) & 0xFFu;
}

} // namespace

TColorF ColorClamp(TColorF c)
{
    return { ClampChannel(c.R, 255, 255), ClampChannel(c.G, 255, 255), ClampChannel(c.B, 255, 255),
        ClampChannel(c.A, 255, 254) };
}

uint32_t ColorPack(TColorF c)
{
    return PackChannel(c.R) | (PackChannel(c.G) << 8) | (PackChannel(c.B) << 16) | (PackChannel(c.A) << 24);
}

TColorF ColorMake(float r, float g, float b, float a, bool clamp)
{
    TColorF c { r, g, b, a };
    return clamp ? ColorClamp(c) : c;
}

TColorF ColorUnpack(uint32_t c)
{
    return { float(c & 0xFF), float((c >> 8) & 0xFF), float((c >> 16) & 0xFF), float(c >> 24) };
}

TColorF ColorStep(TColorF from, uint32_t to, float n)
{
    // The division is not guarded, so the caller must keep N away from 0.
    TColorF t = ColorUnpack(to);
    return { (t.R - from.R) / n, (t.G - from.G) / n, (t.B - from.B) / n, (t.A - from.A) / n };
}

TColorF ColorFill(float v)
{
    return { v, v, v, v };
}

TColorF ColorAdd(TColorF a, TColorF b)
{
    return { a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A };
}

TColorF ColorMul(TColorF a, TColorF b)
{
    return { a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A };
}

} // namespace vosk
