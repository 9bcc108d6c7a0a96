/*
 * Creates the help sprite with the picture of the main form's current page, so page 2 uses
 * "2.help"; without a form it takes page 0.
 */
#include "board/THelpWnd.h"

#include "platform/TSpriteEngine.h"

#include "app/TForm1.h"

namespace vosk {

SpriteRef<THelpWnd> HelpWnd;

std::string THelpWnd::PageImageName(int page)
{
    return std::to_string(page) + ".help";
}

THelpWnd::THelpWnd(TSpriteEngine& engine)
    : TSprite(engine)
{
    Name = "Help";
    SetImageName(PageImageName(Form1 ? Form1->HelpPage : 0));
    X = 260;
    Y = 320;
    SetZ(0);
}

THelpWnd& THelpWnd::Create(TSpriteEngine& engine)
{
    return engine.Spawn<THelpWnd>();
}

} // namespace vosk
