#pragma once

#include <string>

#include "platform/SpriteRef.h"
#include "platform/TSprite.h"

namespace vosk {

// A frame picture ("board", "UpPanel", "DownPanel", "backgame"). The board and the two frame
// parts slide into place, accelerating, when created; the board and the lower frame slide out
// when a screen asks.
class TPanel : public TSprite {
public:
    TPanel(TSpriteEngine& engine, const std::string& imageName, float x, float y);
    static TPanel& Create(TSpriteEngine& engine, const std::string& imageName, float x, float y);

    void Move(double moveCount) override;

    float Speed = 0;
    float Accel = 0.2f;
    bool SlideIn = true;
    bool SlideOut = false;
};

extern SpriteRef<TPanel> BoardPanel;
extern SpriteRef<TPanel> UpPanel;
extern SpriteRef<TPanel> DownPanel;

} // namespace vosk
