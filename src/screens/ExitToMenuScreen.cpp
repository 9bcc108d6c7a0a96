#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterExitToMenu()
{
    GameState = gsExitToMenu;
}

void RenderExitToMenu()
{
    RenderScreenFrame(true);
}

void LeaveExitToMenu()
{
}

void b_exitmm_yesClick()
{
}

void b_exitmm_noClick()
{
}

} // namespace vosk
