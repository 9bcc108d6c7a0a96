#pragma once

#include "platform/SpriteRef.h"
#include "platform/TSprite.h"

namespace vosk {

class TVoskEye;
class TVoskMouth;
class TVoskPupil;

// The hero: a large head at the left edge that slides in when the story starts and carries
// its eyes, pupil and mouth.
class TVosk : public TSprite {
public:
    explicit TVosk(TSpriteEngine& engine);
    static TVosk& Create(TSpriteEngine& engine);

    void Move(double moveCount) override;
    void Dead() override;

    float Speed = 2;
    float Accel = 0.25f;
    bool SlideIn = true;
    bool SlideOut = false;
    SpriteRef<TVoskEye> Eye1; // front eye
    SpriteRef<TVoskEye> Eye2; // back eye
    SpriteRef<TVoskMouth> Mouth;
    SpriteRef<TVoskPupil> Pupil;

    static constexpr float RestX = -137, HiddenX = -437;
};

extern SpriteRef<TVosk> Hero;

// The main form's HeroSliding flag, written by the head every tick and read by its eyes; a
// headless engine without a form keeps it here.
bool HeroSliding();
void SetHeroSliding(bool sliding);

} // namespace vosk
