#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterExitScreen()
{
    GameState = gsExitScreen;
}

void RenderExitScreen()
{
    RenderScreenFrame(true);
}

void LeaveExitScreen()
{
}

} // namespace vosk
