#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterYourScore()
{
    GameState = gsYourScore;
}

void RenderYourScore()
{
    RenderScreenFrame(true);
}

void LeaveYourScore()
{
}

void b_yourscore_nextClick()
{
}

} // namespace vosk
