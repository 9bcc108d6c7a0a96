/*
 * Builds a still picture centred on a given point; Move is empty, so the sprite does nothing by
 * itself.
 */
#include "board/TMenuSprite.h"

#include "platform/TSpriteEngine.h"

namespace vosk {

TMenuSprite::TMenuSprite(TSpriteEngine& engine, const std::string& imageName, double x, double y)
    : TSprite(engine)
{
    // The image is set first because the centring reads its size.
    SetImageName(imageName);
    X = float(x - ImageWidth() / 2.0);
    Y = float(y - ImageHeight() / 2.0);
    SetZ(500);
    SetAlpha(0); // invisible until its screen fades it in
}

TMenuSprite& TMenuSprite::Create(TSpriteEngine& engine, const std::string& imageName, double x, double y)
{
    return engine.Spawn<TMenuSprite>(imageName, x, y);
}

void TMenuSprite::Move(double)
{
}

} // namespace vosk
