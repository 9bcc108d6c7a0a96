#pragma once

#include "platform/TSprite.h"

namespace vosk {

// The hero's pupil picture, drawn behind the head; the head carries it.
class TVoskPupil : public TSprite {
public:
    explicit TVoskPupil(TSpriteEngine& engine);
    static TVoskPupil& Create(TSpriteEngine& engine);
};

} // namespace vosk
