#pragma once

#include <cmath>
#include <numbers>

namespace vosk::EyeMath {

// How far the cursor is from an eye's centre, in units of the eye's ellipse (squared).
inline double Closeness(double cx, double cy, double centreX, double centreY, double rx, double ry)
{
    const double u = (cx - centreX) / rx, v = (cy - centreY) / ry;
    return u * u + v * v;
}

// Nearest whole number, halves to even.
inline double RoundEven(double v)
{
    return std::nearbyint(v);
}

// The arctangent of the slope from the eye at (x, y) to the cursor; a vertical line gives
// +-pi/2 by the sign of cy - y. False when the cursor stands exactly on the eye, where the
// slope is undefined: the eye then keeps its angle.
inline bool Slope(double cx, double cy, double x, double y, double& a)
{
    if (cx == x) {
        if (cy == y)
            return false;
        a = cy > y ? std::numbers::pi / 2 : -std::numbers::pi / 2;
        return true;
    }
    a = std::atan((cy - y) / (cx - x));
    return true;
}

} // namespace vosk::EyeMath
