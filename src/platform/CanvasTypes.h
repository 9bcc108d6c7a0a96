#pragma once

#include "platform/Color.h"

namespace vosk {

// The picture the game draws: always 800 x 600, whatever the window shows it at.
constexpr int FrameWidth = 800;
constexpr int FrameHeight = 600;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // Right and Bottom exclusive
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

struct TPoint2 {
    float X = 0, Y = 0;
};

// Four points or colours of a quad, in the order top-left, top-right, bottom-right, bottom-left.
struct TPoint4 {
    TPoint2 P[4];
};
struct TColor4 {
    TColor C[4];
};
constexpr TColor4 Color4(TColor c) { return { { c, c, c, c } }; }
inline TPoint4 PointRect(float x, float y, float w, float h)
{
    return { { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } } };
}

} // namespace vosk
