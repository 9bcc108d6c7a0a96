#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterMainMenu()
{
    GameState = gsMainMenu;
}

void RenderMainMenu()
{
    RenderScreenFrame(true);
}

void LeaveMainMenu()
{
    // Until the next screen is entered no screen's steps run.
    GameState = gsMenuLeft;
}

void b_mainmenu_startgameClick()
{
}

void b_mainmenu_highscoreClick()
{
}

void b_mainmenu_optionsClick()
{
}

void b_mainmenu_helpClick()
{
}

void b_mainmenu_exitClick()
{
}

void b_mainmenu_presshereClick()
{
}

void b_mainmenu_logoClick()
{
}

} // namespace vosk
