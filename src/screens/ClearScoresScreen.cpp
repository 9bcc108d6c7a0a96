#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterClearScores()
{
    GameState = gsClearScores;
}

void RenderClearScores()
{
    RenderScreenFrame(true);
}

void LeaveClearScores()
{
}

void b_clear_yesClick()
{
}

void b_clear_noClick()
{
}

} // namespace vosk
