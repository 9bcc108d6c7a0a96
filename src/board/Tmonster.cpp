/*
 * Slides a monster's head in and out, taking its eyes' centres and its mouth along by the same
 * step. Move adds the step to X and then raises Speed by Accel, so a slide quickens; at its end
 * the flag is cleared and Speed returns to 2. SlideIn is tested first and wins when both flags are
 * set.
 */
#include "board/Tmonster.h"

#include "platform/TSpriteEngine.h"

#include "board/TMonsterEye.h"
#include "board/TMonsterMouth.h"

namespace vosk {

SpriteRef<Tmonster> Monster;

namespace {

struct THeadLook {
    const char* Image;
    float X, Y, Scale;
};

// Entry 0 is a filler, so that a kind from 1 to 4 can be used directly as the index.
constexpr THeadLook Heads[5] = {
    { nullptr, 0, 0, 1 },
    { "Monstr1.head", 712, 53, 0.6f },
    { "Monstr2.head", 695, 69, 0.68f },
    { "Monstr3.head", 812, 132, 1.0f },
    { "Monstr4.head", 705, 89, 0.63f },
};

} // namespace

float Tmonster::StartX(int kind)
{
    return kind >= 1 && kind <= 4 ? Heads[kind].X : 0;
}

Tmonster::Tmonster(TSpriteEngine& engine, int kind)
    : TSprite(engine)
{
    Name = "Monster";
    Kind = uint8_t(kind);
    if (kind >= 1 && kind <= 4) {
        SetImageName(Heads[kind].Image);
        X = Heads[kind].X;
        Y = Heads[kind].Y;
        ScaleX = ScaleY = Heads[kind].Scale;
    }
}

Tmonster& Tmonster::Create(TSpriteEngine& engine, int kind)
{
    return engine.Spawn<Tmonster>(kind);
}

void Tmonster::Move(double moveCount)
{
    TSprite::Move(moveCount);
    if (Kind < 1 || Kind > 4)
        return;
    // Kind 1 starts at 712 and stops once X is 412 or less, after steps of 2, 2.25, 2.5 and so on.
    const float limit = StartX(Kind), stop = limit - 300;
    float step = 0;
    if (SlideIn) {
        // No snapping: the monster rests where its last step left it.
        if (X > stop) {
            step = -Speed;
        } else {
            Speed = 2;
            SlideIn = false;
        }
    } else if (SlideOut) {
        if (X <= limit) {
            step = Speed;
        } else {
            Speed = 2;
            SlideOut = false;
        }
    }
    if (step == 0)
        return;
    X += step;
    if (TMonsterEye* e = Eye1.Get())
        e->CentreX += step;
    if (TMonsterEye* e = Eye2.Get())
        e->CentreX += step;
    if (TMonsterMouth* m = Mouth.Get())
        m->X += step;
    Speed += Accel;
}

} // namespace vosk
