#pragma once

#include <string>

#include "platform/SpriteRef.h"
#include "platform/TSprite.h"

namespace vosk {

// The help page on show; the help screen turns pages by changing its image.
class THelpWnd : public TSprite {
public:
    explicit THelpWnd(TSpriteEngine& engine);
    static THelpWnd& Create(TSpriteEngine& engine);

    // "<page>.help".
    static std::string PageImageName(int page);
};

extern SpriteRef<THelpWnd> HelpWnd;

} // namespace vosk
