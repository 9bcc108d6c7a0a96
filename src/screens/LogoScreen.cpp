#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterLogo()
{
    GameState = gsLogo;
}

void RenderLogo()
{
    RenderScreenFrame(false);
}

void LeaveLogo()
{
}

} // namespace vosk
