#pragma once

#include "platform/TSprite.h"

namespace vosk {

// A sprite that steps through its image's patterns. Move advances AnimPos by
// AnimSpeed x MoveCount while DoAnimate is set; the pattern is AnimStart + the whole part of
// AnimPos, wrapping within AnimCount while AnimLooped, else stopping at the last pattern.
class TAnimatedSprite : public TSprite {
public:
    explicit TAnimatedSprite(TSpriteEngine& engine);

    void Move(double moveCount) override;

    bool DoAnimate = true;
    bool AnimLooped = true;
    float AnimSpeed = 0;
    int AnimStart = 0;
    int AnimCount = 0;
    double AnimPos = 0;
};

} // namespace vosk
