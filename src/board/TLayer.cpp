#include "board/TLayer.h"

#include "platform/TSpriteEngine.h"

#include <cmath>

#include "app/LevelInfo.h"
#include "board/TGameEngine.h"
#include "screens/GameState.h"

namespace vosk {

int TLayer::PatternOfLevel(int level)
{
    if (level >= 1 && level <= 16)
        return (level - 1) / 4;
    return 0;
}

TLayer::TLayer(TSpriteEngine& engine, int x, int y)
    : TAnimatedSprite(engine)
{
    SetImageName("podlogki");
    Name = "Layer";
    SetPatternIndex(PatternOfLevel(CurrentLevel));
    const TPoint2 p = TGameEngine::CellToScreen(x, y);
    X = p.X + 20;
    Y = p.Y + 21;
    DrawMode = 1;
    DoAnimate = false;
    const long double dx = GaugeX - X, dy = GaugeY - Y;
    const long double d = std::sqrt(dx * dx + dy * dy);
    DirX = float(dx / d);
    DirY = float(dy / d);
}

TLayer& TLayer::Create(TGameEngine& engine, int x, int y)
{
    return engine.Spawn<TLayer>(x, y);
}

void TLayer::Move(double moveCount)
{
    TAnimatedSprite::Move(moveCount);
    if (!Flying || IsDead())
        return;
    if (!Arrived) {
        SetZ(20);
        X += Step * DirX;
        Y += Step * DirY;
        Angle += 0.09f;
        Step += 0.2f;
        const float dx = GaugeX - X, dy = GaugeY - Y;
        // The tile from cell (2, 0) passes the gauge point at 6.57 px and would fly off the
        // screen; a tile that has reached or passed the point along its path lands as well, so
        // every cleared layer reaches the gauge.
        Arrived = dx * dx + dy * dy < 36 || dx * DirX + dy * DirY <= 0;
        return;
    }
    SetZ(20);
    TGameEngine::SpawnEffect("Layer_landing.pss", 550, 550);
    Dead();
    static_cast<TGameEngine&>(Engine()).PlayEffect("layerexplode");
    if (CurrentLevel >= 1 && CurrentLevel <= LevelCount) {
        TLevelInfo& level = Levels[CurrentLevel];
        if (level.LayersTotal > 0)
            level.GaugeValue = float(level.LayersCleared * 110.0 / level.LayersTotal);
    }
}

void TLayer::Draw()
{
    if (GameState == gsHowToPlay)
        return;
    TAnimatedSprite::Draw();
}

} // namespace vosk
