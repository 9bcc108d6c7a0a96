/*
 * Sets up the background picture at a fixed place and turns it by the same small angle on each
 * move, however large moveCount is.
 */
#include "board/TCosmos.h"

#include "platform/TSpriteEngine.h"

namespace vosk {

SpriteRef<TCosmos> Cosmos;

TCosmos::TCosmos(TSpriteEngine& engine)
    : TSprite(engine)
{
    SetImageName("Cosmos");
    Name = "Cosmos";
    X = 410;
    Y = 180;
    SetZ(-55);
    ScaleY = 1.1f;
    DrawMode = 1;
}

TCosmos& TCosmos::Create(TSpriteEngine& engine)
{
    return engine.Spawn<TCosmos>();
}

void TCosmos::Move(double moveCount)
{
    TSprite::Move(moveCount);
    Angle += 0.00025f;
}

} // namespace vosk
