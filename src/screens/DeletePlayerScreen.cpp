#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterDeletePlayer()
{
    GameState = gsDeletePlayer;
}

void RenderDeletePlayer()
{
    RenderScreenFrame(true);
}

void LeaveDeletePlayer()
{
}

void b_delete_yesClick()
{
}

void b_delete_noClick()
{
}

} // namespace vosk
