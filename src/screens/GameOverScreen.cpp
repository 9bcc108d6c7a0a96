#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterGameOver()
{
    GameState = gsGameOver;
}

void RenderGameOver()
{
    RenderScreenFrame(true);
}

void LeaveGameOver()
{
}

} // namespace vosk
