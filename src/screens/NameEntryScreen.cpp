#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterNameEntry()
{
    GameState = gsNameEntry;
}

void RenderNameEntry()
{
    RenderScreenFrame(true);
}

void LeaveNameEntry()
{
}

void b_entername_createClick()
{
}

} // namespace vosk
