#pragma once

#include "platform/SpriteRef.h"
#include "platform/TSprite.h"

namespace vosk {

// The slowly turning space background behind everything.
class TCosmos : public TSprite {
public:
    explicit TCosmos(TSpriteEngine& engine);
    static TCosmos& Create(TSpriteEngine& engine);

    void Move(double moveCount) override;
};

extern SpriteRef<TCosmos> Cosmos;

} // namespace vosk
