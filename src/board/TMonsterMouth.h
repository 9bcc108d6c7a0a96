#pragma once

#include "platform/TAnimatedSprite.h"

namespace vosk {

// A monster's mouth (one picture set for all four); its pattern shows a mood.
class TMonsterMouth : public TAnimatedSprite {
public:
    TMonsterMouth(TSpriteEngine& engine, int kind);
    static TMonsterMouth& Create(TSpriteEngine& engine, int kind);
};

} // namespace vosk
