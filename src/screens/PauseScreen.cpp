#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterPause()
{
    GameState = gsPause;
}

void RenderPause()
{
    RenderScreenFrame(true);
}

void LeavePause()
{
}

} // namespace vosk
