/*
 * Does the vector arithmetic in double where rounding or range matters and narrows to float at the
 * end.
 */
#include "particles/Vectors2.h"

#include <cmath>

namespace vosk {

double VecLength(TVector2 v)
{
    // Squared in double because a component of 1e30 would overflow float when squared.
    double x = v.X, y = v.Y;
    return std::sqrt(x * x + y * y);
}

TVector2 VecScale(TVector2 v, double k)
{
    return { float(v.X * k), float(v.Y * k) };
}

TVector2 VecNormalize(TVector2 v)
{
    // For example (3, 4) has length 5 and becomes (0.6, 0.8).
    double length = VecLength(v);
    if (!(length > 0) || !std::isfinite(length))
        return { 0, 0 };
    return VecScale(v, 1 / length);
}

TVector2 VecAdd(TVector2 a, TVector2 b)
{
    return { a.X + b.X, a.Y + b.Y };
}

TVector2 VecSub(TVector2 a, TVector2 b)
{
    return { a.X - b.X, a.Y - b.Y };
}

TVector2 PointDiff(TVector2 a, TVector2 b)
{
    return VecSub(a, b);
}

double AngleOf(TVector2 a, TVector2 b)
{
    return std::atan2(double(b.Y) - a.Y, double(b.X) - a.X);
}

} // namespace vosk
