#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterHelp()
{
    GameState = gsHelp;
}

void RenderHelp()
{
    RenderScreenFrame(true);
}

void LeaveHelp()
{
}

void b_help_backClick()
{
}

void b_help_previousClick()
{
}

void b_help_nextClick()
{
}

} // namespace vosk
