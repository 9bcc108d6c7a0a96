#pragma once

namespace vosk {

// A 2D vector of 32-bit floats; laid out like the canvas's float point so either can stand
// for the other.
struct TVector2 {
    float X = 0;
    float Y = 0;
};

using TFloatPoint = TVector2;

constexpr TVector2 MakePoint(float x, float y) { return { x, y }; }

double VecLength(TVector2 v);
TVector2 VecScale(TVector2 v, double k);
// The zero vector (and a vector whose length is not a finite number) normalises to (0, 0):
// a particle sitting on its radial origin gets no radial or tangential push.
TVector2 VecNormalize(TVector2 v);
TVector2 VecAdd(TVector2 a, TVector2 b);
TVector2 VecSub(TVector2 a, TVector2 b);
TVector2 PointDiff(TVector2 a, TVector2 b);
// Angle of the vector from A to B in radians, -pi to pi, from +X towards +Y.
double AngleOf(TVector2 a, TVector2 b);

} // namespace vosk
