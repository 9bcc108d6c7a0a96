#pragma once

#include "platform/TAnimatedSprite.h"

namespace vosk {

// The hero's mouth; its pattern shows a mood (0 happiest, 6 saddest).
class TVoskMouth : public TAnimatedSprite {
public:
    explicit TVoskMouth(TSpriteEngine& engine);
    static TVoskMouth& Create(TSpriteEngine& engine);
};

} // namespace vosk
