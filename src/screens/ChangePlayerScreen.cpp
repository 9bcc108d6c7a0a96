#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterChangePlayer()
{
    GameState = gsChangePlayer;
}

void RenderChangePlayer()
{
    RenderScreenFrame(true);
}

void LeaveChangePlayer()
{
}

void b_change_backClick()
{
}

void b_change_deleteClick()
{
}

void b_change_createClick()
{
}

} // namespace vosk
