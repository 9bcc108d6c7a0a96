/*
 * Slides the frame pictures in and out, choosing the behaviour by image name. The constructor
 * shifts a panel away from its place, and Move brings it back with a speed that grows by Accel
 * each tick. The rest places are fixed in Move (0, 500 and 120), whatever position the constructor
 * was given.
 */
#include "board/TPanel.h"

#include "platform/TSpriteEngine.h"

namespace vosk {

SpriteRef<TPanel> BoardPanel;
SpriteRef<TPanel> UpPanel;
SpriteRef<TPanel> DownPanel;

TPanel::TPanel(TSpriteEngine& engine, const std::string& imageName, float x, float y)
    : TSprite(engine)
{
    Name = "Panel";
    SetImageName(imageName);
    X = x;
    Y = y;
    // These shifts have to match the rest places in Move: a board created at Y 120 starts at 620
    // and rises by 4, then 4.2, then 4.4. A name not listed here, such as backgame, is not shifted
    // and does not slide.
    if (imageName == "UpPanel") {
        Y -= 150;
        Speed = 3;
    } else if (imageName == "DownPanel") {
        Y += 150;
        Speed = 3;
    } else if (imageName == "board") {
        Y += 500;
        Speed = 4;
    }
    SetZ(-50);
    if (imageName == "DownPanel")
        SetZ(-40);
    else if (imageName == "board")
        SetZ(-45);
}

TPanel& TPanel::Create(TSpriteEngine& engine, const std::string& imageName, float x, float y)
{
    return engine.Spawn<TPanel>(imageName, x, y);
}

void TPanel::Move(double moveCount)
{
    TSprite::Move(moveCount);
    // SlideIn is tested first, so a slide out has to wait until it is cleared.
    const std::string& image = ImageName();
    // A slide in may pass its rest place by part of a step; the snap comes on the next tick.
    if (SlideIn) {
        if (image == "UpPanel") {
            if (Y < 0) {
                Y += Speed;
                Speed += Accel;
            } else {
                Y = 0;
                SlideIn = false;
                Speed = 3;
            }
        } else if (image == "DownPanel") {
            if (Y > 500) {
                Y -= Speed;
                Speed += Accel;
            } else {
                Y = 500;
                SlideIn = false;
                Speed = 3;
            }
        } else if (image == "board") {
            if (Y > 120) {
                Y -= Speed;
                Speed += Accel;
            } else {
                Y = 120;
                SlideIn = false;
                Speed = 4;
            }
        }
    } else if (SlideOut) {
        if (image == "board") {
            if (Y < 620) {
                Y += Speed;
                Speed += Accel;
            } else {
                // The panel is not snapped here; it stays where the last step left it, at 620 or a
                // little below.
                SlideOut = false;
                Speed = 4;
            }
        } else if (image == "DownPanel") {
            if (Y < 800) {
                Y += Speed;
                Speed += Accel;
            } else {
                SlideOut = false;
                Speed = 4;
            }
        }
    } else {
        Speed = 4;
    }
}

} // namespace vosk
