#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterCountry()
{
    GameState = gsCountry;
}

void RenderCountry()
{
    RenderScreenFrame(true);
}

void LeaveCountry()
{
}

void b_ycountry_nextClick()
{
}

} // namespace vosk
