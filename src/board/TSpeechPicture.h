#pragma once

#include "platform/SpriteRef.h"
#include "platform/TSprite.h"

namespace vosk {

// The story picture of the scene before the current level.
class TSpeechPicture : public TSprite {
public:
    explicit TSpeechPicture(TSpriteEngine& engine);
    static TSpeechPicture& Create(TSpriteEngine& engine);
};

extern SpriteRef<TSpeechPicture> SpeechPicture;

} // namespace vosk
