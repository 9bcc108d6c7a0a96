/*
 * Keeps one of the hero's eyes turned towards the cursor. Move runs the base animation first and
 * then hands the cursor position to LookAt, which picks an angle and puts the sprite on an ellipse
 * around CentreX and CentreY. A cursor close to the centre sends the eye back there with angle 0.
 */
#include "board/TVoskEye.h"

#include "platform/TSpriteEngine.h"

#include <cmath>
#include <numbers>

#include "board/EyeMath.h"
#include "app/TForm1.h"
#include "board/TCursor.h"
#include "board/TVosk.h"

namespace vosk {

TVoskEye::TVoskEye(TSpriteEngine& engine, int which)
    : TAnimatedSprite(engine)
{
    Name = "Eye";
    SetImageName("vosk.eye");
    if (which != 0) {
        X = -155;
        Y = 232;
        SetZ(15);
        CentreX = -156;
        CentreY = 230;
    } else {
        X = -132;
        Y = 236;
        SetZ(-3);
        CentreX = -134;
        CentreY = 236;
    }
    RadiusX = 3;
    RadiusY = 5;
    ScaleX = 0.75f;
    ScaleY = -0.75f; // the picture is drawn upside down
    DrawMode = 1;
}

TVoskEye& TVoskEye::Create(TSpriteEngine& engine, int which)
{
    return engine.Spawn<TVoskEye>(which);
}

void TVoskEye::Move(double moveCount)
{
    TAnimatedSprite::Move(moveCount);
    // LookAt overwrites X and Y outright, so it is left out while the hero slides.
    if (HeroSliding() || !Cursor)
        return;
    LookAt(Cursor->X, Cursor->Y);
}

void TVoskEye::LookAt(float cx, float cy)
{
    const double q = EyeMath::Closeness(cx, cy, CentreX, CentreY, RadiusX, RadiusY);
    if (q <= 3) {
        X = CentreX;
        Y = CentreY;
        Angle = 0;
        return;
    }
    constexpr double pi = std::numbers::pi;
    double a = 0;
    if (EyeMath::Slope(cx, cy, X, Y, a)) {
        // Rounding lets h be exactly 0 against a whole-number centre: with CentreX -156, a cursor
        // at -156.3 gives 0. Then v decides, and a larger Y gives pi/2, which puts the eye at
        // CentreY + 5.
        const double h = EyeMath::RoundEven(cx) - CentreX;
        if (h < 0) {
            Angle = float(a + pi);
        } else if (h > 0) {
            Angle = float(a);
        } else {
            const double v = EyeMath::RoundEven(cy) - CentreY;
            if (v > 0)
                Angle = float(pi / 2);
            else if (v < 0)
                Angle = float(-pi / 2);
        }
    }
    X = float(CentreX + std::cos(Angle) * RadiusX);
    Y = float(CentreY + std::sin(Angle) * RadiusY);
}

} // namespace vosk
