/*
 * Moves the hero's head between its hidden and rest positions and keeps the face parts attached.
 * The constructor creates pupil, eyes and mouth along with the head; Move shifts the head first
 * and then places the parts at fixed offsets from it. The sliding flag goes to the form, or to a
 * local variable when there is none.
 */
#include "board/TVosk.h"

#include "platform/TSpriteEngine.h"

#include "app/TForm1.h"
#include "board/TVoskEye.h"
#include "board/TVoskMouth.h"
#include "board/TVoskPupil.h"

namespace vosk {

SpriteRef<TVosk> Hero;

namespace {
bool FormlessHeroSliding = false;
}

bool HeroSliding()
{
    return Form1 ? Form1->HeroSliding : FormlessHeroSliding;
}

void SetHeroSliding(bool sliding)
{
    if (Form1)
        Form1->HeroSliding = sliding;
    else
        FormlessHeroSliding = sliding;
}

TVosk::TVosk(TSpriteEngine& engine)
    : TSprite(engine)
{
    SetImageName("vosk.head");
    Name = "Vosk";
    X = HiddenX;
    Y = 25;
    SetZ(0);
    ScaleX = ScaleY = 0.55f;
    Pupil = &TVoskPupil::Create(engine);
    Eye1 = &TVoskEye::Create(engine, 1);
    Eye2 = &TVoskEye::Create(engine, 0);
    Mouth = &TVoskMouth::Create(engine);
}

TVosk& TVosk::Create(TSpriteEngine& engine)
{
    return engine.Spawn<TVosk>();
}

void TVosk::Move(double moveCount)
{
    TSprite::Move(moveCount);
    TVoskEye* front = Eye1.Get();
    TVoskEye* back = Eye2.Get();
    // SlideIn takes precedence if both flags are set.
    if (SlideIn || SlideOut) {
        if (SlideIn) {
            // The slide never passes its rest place: the last short step snaps onto it.
            if (X < RestX - Speed) {
                X += Speed;
                Speed += Accel;
            } else {
                X = RestX;
                SlideIn = false;
                Speed = 2;
            }
        } else {
            if (X > HiddenX) {
                X -= Speed;
                Speed += Accel;
            } else {
                SlideOut = false;
                Speed = 2;
            }
        }
        // The flag is still true on the tick that ends a slide and turns false on the next one.
        SetHeroSliding(true);
        if (front)
            front->X = X + 281;
        if (back)
            back->X = X + 305;
    } else {
        SetHeroSliding(false);
        // At rest just the centre is written, which leaves the eye's own X alone. With the head at
        // -137 the front eye's centre is 144.
        if (front)
            front->CentreX = X + 281;
        if (back)
            back->CentreX = X + 305;
    }
    if (TVoskMouth* mouth = Mouth.Get())
        mouth->X = X + 213;
    if (TVoskPupil* pupil = Pupil.Get())
        pupil->X = X + 286;
}

void TVosk::Dead()
{
    // The parts are separate sprites, so they must be ended along with the head or they would stay
    // behind.
    if (TVoskEye* e = Eye1.Get())
        e->Dead();
    if (TVoskEye* e = Eye2.Get())
        e->Dead();
    if (TVoskPupil* p = Pupil.Get())
        p->Dead();
    if (TVoskMouth* m = Mouth.Get())
        m->Dead();
    TSprite::Dead();
}

} // namespace vosk
