#include "app/TForm1.h"
#include "screens/ScreenControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

void EnterPause()
{
    GameState = gsPause;
    HideScreenForm("scr_LevelMix");
}

void RenderPause()
{
    // The frame comes first, so the frame in which the pause ends still says "PAUSE".
    RenderScreenFrame(true);
    TForm1& form = *Form1;
    if (form.KeyReleased[112] || form.KeyReleased[80]) {
        form.PlaySound("check");
        LeaveScreen(gsPause);
        GameState = gsLevel;
    }
}

void LeavePause()
{
    ShowLevelMix();
}

} // namespace vosk
