#include "board/TCursor.h"

#include "platform/TSpriteEngine.h"

#include "platform/Input.h"

namespace vosk {

// The original read the pointer in screen pixels and subtracted the window's position and
// frame (WindowFrameX/Y in the constructor, 5 and 34 in a window afterwards) to reach the
// picture's pixels. TMouse already reports client pixels of the 800 x 600 picture, in which all
// of those offsets are 0, so the sprite's corner -- the cursor's tip -- sits exactly on the
// pointer in both modes, the same space the pieces' hover test uses.
TCursor::TCursor(TSpriteEngine& engine)
    : TAnimatedSprite(engine)
{
    Name = "cursor";
    SetImageName("cursor");
    X = float(TMouse::X());
    Y = float(TMouse::Y());
    SetZ(1000);
    DoAnimate = false;
}

TCursor& TCursor::Create(TSpriteEngine& engine)
{
    return engine.Spawn<TCursor>();
}

void TCursor::Move(double moveCount)
{
    TAnimatedSprite::Move(moveCount);
    X = float(TMouse::X());
    Y = float(TMouse::Y());
}

} // namespace vosk
