/*
 * Places a monster's eye from a table and keeps it turned towards the cursor. Each tick Move
 * passes the cursor position to LookAt, which works out an angle and then puts the eye on its
 * ellipse at that angle. A cursor close to the centre brings the eye back to the middle.
 */
#include "board/TMonsterEye.h"

#include "platform/TSpriteEngine.h"

#include <cmath>
#include <numbers>
#include <string>

#include "board/EyeMath.h"
#include "app/TForm1.h"
#include "board/TCursor.h"

namespace vosk {

namespace {

struct TEyePlace {
    float X, Y, CentreX, CentreY, RadiusX, RadiusY;
};

// [kind - 1][0 for Which 0, 1 otherwise], at the monster's start X.
constexpr TEyePlace Places[4][2] = {
    { { 960, 289, 965, 288, 7, 6 }, { 1010, 248, 1017, 248, 7, 6 } },
    { { 939, 296, 943, 295, 10, 9 }, { 1010, 239, 1014, 237, 9, 7 } },
    { { 908, 263, 913, 264, 7, 5 }, { 1000, 211, 1007, 211, 17, 11 } },
    { { 917, 250, 922, 250, 6, 5 }, { 940, 222, 945, 222, 7, 7 } },
};

} // namespace

TMonsterEye::TMonsterEye(TSpriteEngine& engine, int kind, int which)
    : TAnimatedSprite(engine)
{
    Name = "Eye";
    Kind = uint8_t(kind);
    // Any other kind gets no image and keeps zero radii, which makes LookAt return early.
    if (kind >= 1 && kind <= 4) {
        SetImageName("Monstr" + std::to_string(kind) + ".eye");
        const TEyePlace& p = Places[kind - 1][which != 0 ? 1 : 0];
        X = p.X;
        Y = p.Y;
        CentreX = p.CentreX;
        CentreY = p.CentreY;
        RadiusX = p.RadiusX;
        RadiusY = p.RadiusY;
    }
    SetZ(10);
    DrawMode = 1;
}

TMonsterEye& TMonsterEye::Create(TSpriteEngine& engine, int kind, int which)
{
    return engine.Spawn<TMonsterEye>(kind, which);
}

void TMonsterEye::Move(double moveCount)
{
    TAnimatedSprite::Move(moveCount);
    if (Cursor)
        LookAt(Cursor->X, Cursor->Y);
}

void TMonsterEye::LookAt(float cx, float cy)
{
    if (RadiusX == 0 || RadiusY == 0)
        return; // a kind without a table entry has no ellipse
    constexpr double pi = std::numbers::pi;
    const bool quarter = Kind == 2;
    const double q = EyeMath::Closeness(cx, cy, CentreX, CentreY, RadiusX, RadiusY);
    if (q <= 4.5) {
        X = CentreX;
        Y = CentreY;
        // Kind 2 keeps its last angle here.
        if (!quarter)
            Angle = 0;
        return;
    }
    double a = 0;
    // When no slope is found, Angle keeps its earlier value and the eye is still placed from it.
    if (EyeMath::Slope(cx, cy, X, Y, a)) {
        const double h = EyeMath::RoundEven(cx) - CentreX;
        if (h < 0) {
            Angle = float(quarter ? a + pi / 2 : a);
        } else if (h > 0) {
            Angle = float(quarter ? a + 3 * pi / 2 : a + pi);
        } else {
            const double v = EyeMath::RoundEven(cy) - CentreY;
            if (v > 0)
                Angle = float(quarter ? 0.0 : -pi / 2);
            else if (v < 0)
                Angle = float(quarter ? pi : pi / 2);
        }
    }
    // Takes the quarter turn back out, so that both picture types share one ellipse formula. With
    // the cursor straight below, Angle is 0 for kind 2 and -pi/2 for the rest; b is -pi/2 in both
    // cases, which gives Y = CentreY + RadiusY.
    const double b = quarter ? Angle - pi / 2 : Angle;
    X = float(CentreX - std::cos(b) * RadiusX);
    Y = float(CentreY - std::sin(b) * RadiusY);
}

} // namespace vosk
