#pragma once

#include <cstdint>

#include "platform/SpriteRef.h"
#include "platform/TSprite.h"

namespace vosk {

class TMonsterEye;
class TMonsterMouth;

// The monster of a stage (kind 1 to 4): slides in from the right carrying its eyes' centres
// and its mouth. The level screen creates the parts right after the head.
class Tmonster : public TSprite {
public:
    Tmonster(TSpriteEngine& engine, int kind);
    static Tmonster& Create(TSpriteEngine& engine, int kind);

    void Move(double moveCount) override;

    float Speed = 2;
    float Accel = 0.25f;
    bool SlideIn = true;
    bool SlideOut = false;
    uint8_t Kind = 0;
    SpriteRef<TMonsterEye> Eye1;
    SpriteRef<TMonsterEye> Eye2;
    SpriteRef<TMonsterMouth> Mouth;

    // The start X of a kind, where its slide out ends; the slide in stops 300 px left of it.
    static float StartX(int kind);
};

extern SpriteRef<Tmonster> Monster;

} // namespace vosk
