/*
 * Builds a mouth that does not animate by itself and starts on pattern 0, placed to suit the
 * monster's kind.
 */
#include "board/TMonsterMouth.h"

#include "platform/TSpriteEngine.h"

namespace vosk {

TMonsterMouth::TMonsterMouth(TSpriteEngine& engine, int kind)
    : TAnimatedSprite(engine)
{
    Name = "Mouth";
    SetImageName("monstr.mouth");
    DoAnimate = false;
    SetPatternIndex(0);
    SetZ(10);
    // Kinds 2 and 3 keep the inherited scale, and an unknown kind keeps the inherited position
    // too.
    switch (kind) {
    case 1: X = 950; Y = 230; ScaleX = ScaleY = 0.7f; break;
    case 2: X = 950; Y = 230; break;
    case 3: X = 935; Y = 222; break;
    case 4: X = 920; Y = 210; ScaleX = ScaleY = 0.7f; break;
    default: break;
    }
}

TMonsterMouth& TMonsterMouth::Create(TSpriteEngine& engine, int kind)
{
    return engine.Spawn<TMonsterMouth>(kind);
}

} // namespace vosk
