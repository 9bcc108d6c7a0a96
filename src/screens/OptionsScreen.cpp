#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterOptions()
{
    GameState = gsOptions;
}

void RenderOptions()
{
    RenderScreenFrame(true);
}

void LeaveOptions()
{
}

void b_options_backClick()
{
}

void b_options_graphicsClick()
{
}

void b_options_soundClick()
{
}

} // namespace vosk
