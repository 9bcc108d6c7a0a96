#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterCreatePlayer()
{
    GameState = gsCreatePlayer;
}

void RenderCreatePlayer()
{
    RenderScreenFrame(true);
}

void LeaveCreatePlayer()
{
}

void b_create_createClick()
{
}

} // namespace vosk
