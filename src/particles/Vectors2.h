#pragma once

#include <cmath>

namespace vosk {

// A 2D vector of 32-bit floats; laid out like the canvas's float point so either can stand
// for the other.
struct TVector2 {
    float X = 0;
    float Y = 0;
};

using TFloatPoint = TVector2;

constexpr TVector2 MakePoint(float x, float y) { return { x, y }; }

// Inline: the particle update calls these once per particle and step.

inline double VecLength(TVector2 v)
{
    const double x = v.X, y = v.Y;
    return std::sqrt(x * x + y * y);
}

inline TVector2 VecScale(TVector2 v, double k)
{
    return { float(v.X * k), float(v.Y * k) };
}

// The zero vector (and a vector whose length is not a finite number) normalises to (0, 0):
// a particle sitting on its radial origin gets no radial or tangential push.
inline TVector2 VecNormalize(TVector2 v)
{
    const double length = VecLength(v);
    if (!(length > 0) || !std::isfinite(length))
        return { 0, 0 };
    return VecScale(v, 1 / length);
}

inline TVector2 VecAdd(TVector2 a, TVector2 b) { return { a.X + b.X, a.Y + b.Y }; }
inline TVector2 VecSub(TVector2 a, TVector2 b) { return { a.X - b.X, a.Y - b.Y }; }
inline TVector2 PointDiff(TVector2 a, TVector2 b) { return VecSub(a, b); }

// Angle of the vector from A to B in radians, -pi to pi, from +X towards +Y.
inline double AngleOf(TVector2 a, TVector2 b)
{
    return std::atan2(double(b.Y) - a.Y, double(b.X) - a.X);
}

} // namespace vosk
