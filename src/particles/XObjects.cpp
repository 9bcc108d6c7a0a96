/*
 * Stores an object's bearing in radians and returns the float-rounded value.
 */
#include "particles/XObjects.h"

#include <cmath>

namespace vosk {

double TXObject::AngleTo(double x, double y)
{
    Angle = float(std::atan2(y - double(Y), x - double(X)));
    return Angle;
}

} // namespace vosk
