#pragma once

#include <string_view>

#include "platform/TAnimatedSprite.h"

namespace vosk {

class TGameEngine;

// The animated icon of a bonus riding on a piece; the piece places, scales and kills it.
class TBonus : public TAnimatedSprite {
public:
    TBonus(TSpriteEngine& engine, int x, int y, int code);
    static TBonus& Create(TGameEngine& engine, int x, int y, int code);

    // The image of a bonus code 1 to 9, "" otherwise.
    static std::string_view ImageNameOf(int code);
};

} // namespace vosk
