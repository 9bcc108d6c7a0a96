#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterSound()
{
    GameState = gsSound;
}

void RenderSound()
{
    RenderScreenFrame(true);
}

void LeaveSound()
{
}

void b_sound_backClick()
{
}

void b_sound_musicminClick()
{
}

void b_sound_musicmaxClick()
{
}

void b_sound_fxmaxClick()
{
}

void b_sound_fxminClick()
{
}

} // namespace vosk
