#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterGraphics()
{
    GameState = gsGraphics;
}

void RenderGraphics()
{
    RenderScreenFrame(true);
}

void LeaveGraphics()
{
}

void b_graphics_backClick()
{
}

void b_fullscreenClick()
{
}

void b_antialiasClick()
{
}

} // namespace vosk
