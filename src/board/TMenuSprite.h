#pragma once

#include <string>

#include "platform/TSprite.h"

namespace vosk {

// A picture of the start-up logo sequence, centred on a point and faded by its screen.
class TMenuSprite : public TSprite {
public:
    TMenuSprite(TSpriteEngine& engine, const std::string& imageName, double x, double y);
    static TMenuSprite& Create(TSpriteEngine& engine, const std::string& imageName, double x, double y);

    void Move(double moveCount) override;
};

} // namespace vosk
