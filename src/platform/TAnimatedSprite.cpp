/*
 * Runs the base sprite's move first, then advances the animation position and picks the pattern
 * from it.
 */
#include "platform/TAnimatedSprite.h"

#include <cmath>

namespace vosk {

TAnimatedSprite::TAnimatedSprite(TSpriteEngine& engine)
    : TSprite(engine)
{
}

void TAnimatedSprite::Move(double moveCount)
{
    TSprite::Move(moveCount);
    if (!DoAnimate || AnimCount <= 0)
        return;
    AnimPos += double(AnimSpeed) * moveCount;
    if (AnimLooped) {
        AnimPos = std::fmod(AnimPos, double(AnimCount));
        // fmod keeps the sign: with AnimCount 4, -0.5 stays -0.5 and becomes 3.5 here.
        if (AnimPos < 0)
            AnimPos += AnimCount;
        if (AnimPos >= AnimCount) // rounding of a tiny negative remainder
            AnimPos = 0;
    } else if (AnimPos >= AnimCount) {
        // DoAnimate stays set, so a negative AnimSpeed can still step back from here.
        AnimPos = AnimCount - 1;
    } else if (AnimPos < 0) {
        AnimPos = 0;
    }
    SetPatternIndex(AnimStart + int(AnimPos));
}

} // namespace vosk
