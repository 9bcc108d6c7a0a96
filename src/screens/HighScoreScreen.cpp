#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterHighScore()
{
    GameState = gsHighScore;
}

void RenderHighScore()
{
    RenderScreenFrame(true);
}

void LeaveHighScore()
{
}

void b_highscore_backClick()
{
}

void b_highscore_clearClick()
{
}

void b_highscore_viewClick()
{
}

void b_highscore_easyClick()
{
}

void b_highscore_mediumClick()
{
}

void b_highscore_hardClick()
{
}

} // namespace vosk
