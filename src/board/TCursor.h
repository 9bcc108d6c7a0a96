#pragma once

#include "platform/TAnimatedSprite.h"

namespace vosk {

// The mouse cursor, drawn by the game over everything: pattern 0 normal, 1 pressed.
class TCursor : public TAnimatedSprite {
public:
    explicit TCursor(TSpriteEngine& engine);
    static TCursor& Create(TSpriteEngine& engine);

    void Move(double moveCount) override;
};

} // namespace vosk
