#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterExitGame()
{
    GameState = gsExitGame;
}

void RenderExitGame()
{
    RenderScreenFrame(true);
}

void LeaveExitGame()
{
}

void b_exit_yesClick()
{
}

void b_exit_noClick()
{
}

} // namespace vosk
