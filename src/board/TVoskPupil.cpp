/*
 * Sets up the hero's pupil at half scale and a fixed start position; Create has the engine spawn
 * it.
 */
#include "board/TVoskPupil.h"

#include "platform/TSpriteEngine.h"

namespace vosk {

TVoskPupil::TVoskPupil(TSpriteEngine& engine)
    : TSprite(engine)
{
    Name = "VoskPupil";
    SetImageName("vosk.pupil");
    X = -161;
    Y = 205;
    SetZ(-10);
    ScaleX = ScaleY = 0.5f;
}

TVoskPupil& TVoskPupil::Create(TSpriteEngine& engine)
{
    return engine.Spawn<TVoskPupil>();
}

} // namespace vosk
