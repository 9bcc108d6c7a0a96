/*
 * Shows the current level's picture near the top of the screen and flies it to a target point. The
 * constructor chooses image and offset from CurrentLevel; once Flying is set, Move steps towards
 * TargetX and TargetY with growing speed and drags the particle trail along. Without ToMap the
 * flight ends on a fixed spot; with it, the sprite dies close to the target and sets the map
 * element's stage.
 */
#include "board/TLevelTarget.h"

#include "platform/TSpriteEngine.h"

#include <cmath>

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "board/TElement.h"
#include "board/TGameEngine.h"
#include "particles/TXParticleManager.h"

namespace vosk {

SpriteRef<TLevelTarget> LevelTargetSprite;

namespace {

// Entry 0 is a filler so that levels 1 to 16 index directly. The names are not in level order:
// level 2 shows 1_3.LevelTarget.
constexpr std::string_view Images[17] = { "", "1_1.LevelTarget", "1_3.LevelTarget",
    "1_2.LevelTarget", "1_4.LevelTarget", "3_1.LevelTarget", "3_2.LevelTarget", "3_3.LevelTarget",
    "3_4.LevelTarget", "4_1.LevelTarget", "4_2.LevelTarget", "4_3.LevelTarget", "4_4.LevelTarget",
    "2_4.LevelTarget", "2_2.LevelTarget", "2_3.LevelTarget", "2_1.LevelTarget" };
constexpr int Dx[17] = { 0, 2, 2, 1, 2, 0, 1, 2, 2, 2, 2, 1, 0, -1, 3, 2, 2 };
constexpr int Dy[17] = { 0, -2, -3, -10, -2, 0, -2, -2, -3, -1, -1, -2, -1, -2, -3, -3, -3 };

bool KnownLevel(int level)
{
    return level >= 1 && level <= 16;
}

} // namespace

std::string_view TLevelTarget::ImageNameOfLevel(int level)
{
    return KnownLevel(level) ? Images[level] : std::string_view();
}

int TLevelTarget::NudgeX(int level)
{
    return KnownLevel(level) ? Dx[level] : 0;
}

int TLevelTarget::NudgeY(int level)
{
    return KnownLevel(level) ? Dy[level] : 0;
}

TLevelTarget::TLevelTarget(TSpriteEngine& engine)
    : TAnimatedSprite(engine)
{
    SetZ(50);
    ScaleX = ScaleY = 0.78f;
    Name = "LevelTarget";
    AnimCount = 8;
    AnimSpeed = 100;
    DoAnimate = false;
    if (KnownLevel(CurrentLevel))
        SetImageName(std::string(Images[CurrentLevel]));
    // Centres the scaled picture on (385, 56), so image and scale must be set before this. At
    // level 3 a picture 100 wide gets X = 385 - 39 + 1 = 347.
    X = 385 - ImageWidth() * ScaleX / 2 + NudgeX(CurrentLevel);
    Y = 56 - ImageHeight() * ScaleY / 2 + NudgeY(CurrentLevel);
}

TLevelTarget& TLevelTarget::Create(TSpriteEngine& engine)
{
    return engine.Spawn<TLevelTarget>();
}

void TLevelTarget::SetTrail(TXParticleSystem* trail)
{
    m_trailSerial = trail ? trail->Serial() : 0;
    HasTrail = trail != nullptr;
}

TXParticleSystem* TLevelTarget::Trail() const
{
    if (!HasTrail || !ParticleManager)
        return nullptr;
    return ParticleManager->FindSystem(m_trailSerial);
}

void TLevelTarget::Move(double moveCount)
{
    TAnimatedSprite::Move(moveCount);
    if (!Flying || IsDead())
        return;
    Speed += 0.1f;
    float dx = TargetX - X;
    const float dy = TargetY - Y;
    const float sx = dx * Speed / std::sqrt(dx * dx + dy * dy);
    if (std::fabs(dx) > sx)
        X += sx;
    dx = TargetX - X;
    // The distance is taken again after the X step, so the Y step follows the path that remains.
    const float sy = dy * Speed / std::sqrt(dx * dx + dy * dy);
    if (std::fabs(dy) > sy)
        Y += sy;
    // Coming within one step on either axis ends the flight.
    if (std::fabs(TargetX - X) <= Speed || std::fabs(TargetY - Y) <= Speed) {
        Flying = false;
        if (!ToMap) {
            X = 295;
            Y = 283;
        }
    }
    if (TXParticleSystem* trail = Trail()) {
        trail->X = X + ImageWidth() / 2.0f;
        trail->Y = Y + ImageHeight() / 2.0f;
    }
    if (ToMap && std::fabs(TargetX - X) < 40 && std::fabs(TargetY - Y) < 40) {
        Dead();
        TGameEngine::SpawnEffect("Explode-red.pss", 100, 550);
        if (Form1 && KnownLevel(CurrentLevel))
            if (TElement* map = Form1->MapElement.Get())
                map->SetStage(CurrentLevel);
    }
}

void TLevelTarget::Dead()
{
    // The trail is looked up and stopped first, as this sprite will no longer move it.
    if (TXParticleSystem* trail = Trail())
        trail->Stop(false);
    TAnimatedSprite::Dead();
}

} // namespace vosk
