#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterStageComplete()
{
    GameState = gsStageComplete;
}

void RenderStageComplete()
{
    RenderScreenFrame(true);
}

void LeaveStageComplete()
{
}

void b_stagecomplete_nextClick()
{
}

} // namespace vosk
