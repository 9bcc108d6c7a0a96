#pragma once

#include <cstdint>

#include "platform/TAnimatedSprite.h"

namespace vosk {

// An eye of a monster: moves on a small ellipse about its centre, turned towards the cursor.
// The kind-2 picture is drawn a quarter turn off, so its angle carries that offset.
class TMonsterEye : public TAnimatedSprite {
public:
    TMonsterEye(TSpriteEngine& engine, int kind, int which);
    static TMonsterEye& Create(TSpriteEngine& engine, int kind, int which);

    void Move(double moveCount) override;
    void LookAt(float cx, float cy);

    float CentreX = 0, CentreY = 0;
    float RadiusX = 0, RadiusY = 0;
    uint8_t Kind = 0;
};

} // namespace vosk
