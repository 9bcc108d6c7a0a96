#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"

namespace vosk {

void EnterExitGame()
{
    GameState = gsExitGame;
    ShowScreenForm("scr_exitgame");
}

void RenderExitGame()
{
    if (Form1->KeyReleased[27])
        b_exit_noClick();
    RenderMenuFrame(true);
}

void LeaveExitGame()
{
    HideScreenForm("scr_exitgame");
}

void b_exit_yesClick()
{
    // The way out plays no click: the exit screen or the closing program follows at once.
    LeaveScreen(gsExitGame);
    EnterScreen(gsExitScreen);
}

void b_exit_noClick()
{
    // Whichever screen asked, the answer returns to the main menu.
    Form1->PlaySound("check");
    LeaveScreen(gsExitGame);
    EnterScreen(gsMainMenu);
}

} // namespace vosk
