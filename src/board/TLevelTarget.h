#pragma once

#include <cstdint>
#include <string_view>

#include "platform/SpriteRef.h"
#include "platform/TAnimatedSprite.h"

namespace vosk {

class TXParticleSystem;

// The picture of the ship's part won back in the current level: small at the top during play;
// when the level is won it flies with a particle trail to the middle, then to the level map.
class TLevelTarget : public TAnimatedSprite {
public:
    explicit TLevelTarget(TSpriteEngine& engine);
    static TLevelTarget& Create(TSpriteEngine& engine);

    void Move(double moveCount) override;
    void Dead() override;

    float Speed = 3;
    bool Flying = false;
    float TargetX = 0, TargetY = 0;
    bool ToMap = false;
    bool HasTrail = false;

    // The trail is owned by the particle manager, which frees it once it has finished; the
    // target keeps its serial and finds it again before every use.
    void SetTrail(TXParticleSystem* trail);
    TXParticleSystem* Trail() const;

    static std::string_view ImageNameOfLevel(int level); // "" outside 1 to 16
    static int NudgeX(int level);
    static int NudgeY(int level);

private:
    uint32_t m_trailSerial = 0;
};

extern SpriteRef<TLevelTarget> LevelTargetSprite;

} // namespace vosk
