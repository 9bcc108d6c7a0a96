#pragma once

#include <string>

#include "platform/TSprite.h"

namespace vosk {

// The level map of the current stage: picture N ("N_el") shows the map once level N is won,
// "0_el" before the stage's first win.
class TElement : public TSprite {
public:
    TElement(TSpriteEngine& engine, unsigned n, double x, double y);
    static TElement& Create(TSpriteEngine& engine, unsigned n, double x, double y);

    // Shows picture N for N 0 to 16; any other N changes nothing.
    void SetStage(unsigned n);

    static std::string StageImageName(unsigned n); // "" above 16
};

} // namespace vosk
