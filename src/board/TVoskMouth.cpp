/*
 * Sets up the hero's mouth as a still sprite: its own animation is off, and it starts on pattern
 * 6.
 */
#include "board/TVoskMouth.h"

#include "platform/TSpriteEngine.h"

namespace vosk {

TVoskMouth::TVoskMouth(TSpriteEngine& engine)
    : TAnimatedSprite(engine)
{
    Name = "Mouth";
    SetImageName("vosk.mouth");
    X = -224;
    Y = 246;
    SetZ(10);
    ScaleX = ScaleY = 0.7f;
    DoAnimate = false;
    SetPatternIndex(6);
}

TVoskMouth& TVoskMouth::Create(TSpriteEngine& engine)
{
    return engine.Spawn<TVoskMouth>();
}

} // namespace vosk
