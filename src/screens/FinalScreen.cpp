#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterFinal()
{
    GameState = gsFinal;
}

void RenderFinal()
{
    RenderScreenFrame(true);
}

void LeaveFinal()
{
}

} // namespace vosk
