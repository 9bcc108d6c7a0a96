#pragma once

#include <cstdint>

#include "platform/TAnimatedSprite.h"

namespace vosk {

class TGameEngine;

// The floor tile under a board cell. Once cleared it spins along a straight, accelerating path
// to the progress gauge, bursts there and updates the gauge.
class TLayer : public TAnimatedSprite {
public:
    TLayer(TSpriteEngine& engine, int x, int y);
    static TLayer& Create(TGameEngine& engine, int x, int y);

    void Move(double moveCount) override;
    void Draw() override;

    float DirX = 0; // unit vector from the start position to the gauge point
    float DirY = 0;
    float Step = 0; // pixels of the next flying tick
    bool Flying = false;
    bool Arrived = false;

    static constexpr float GaugeX = 550, GaugeY = 535;
    // The tile pattern of a level's stage.
    static int PatternOfLevel(int level);
};

} // namespace vosk
