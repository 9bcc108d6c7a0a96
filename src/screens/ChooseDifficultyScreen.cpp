#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterChooseDifficulty()
{
    GameState = gsChooseDifficulty;
}

void RenderChooseDifficulty()
{
    RenderScreenFrame(true);
}

void LeaveChooseDifficulty()
{
}

void b_choosedif_backClick()
{
}

void b_choosedif_easyClick()
{
}

void b_choosedif_mediumClick()
{
}

void b_choosedif_hardClick()
{
}

} // namespace vosk
