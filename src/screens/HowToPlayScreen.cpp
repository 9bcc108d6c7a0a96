#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterHowToPlay()
{
    GameState = gsHowToPlay;
}

void RenderHowToPlay()
{
    RenderScreenFrame(true);
}

void LeaveHowToPlay()
{
}

void b_howtoplay_startClick()
{
}

void b_howtoplay_nextClick()
{
}

void b_howtoplay_previousClick()
{
}

} // namespace vosk
