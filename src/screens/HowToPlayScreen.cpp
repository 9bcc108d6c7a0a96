#include "app/TForm1.h"
#include "screens/FlowControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

void EnterHowToPlay()
{
    GameState = gsHowToPlay;
    Form1->HowToPlayPage = 0;
    ShowFlowForm("scr_howtoplay");
    HideFlowForm("scr_LevelMix");
    SetFlowControlVisible("b_howtoplay_next", true);
    SetFlowControlVisible("b_howtoplay_previous", false);
}

void RenderHowToPlay()
{
    if (Form1->KeyReleased[27])
        b_howtoplay_startClick();
    RenderScreenFrame(true);
}

void LeaveHowToPlay()
{
    HideFlowForm("scr_howtoplay");
    ShowFlowForm("scr_LevelMix");
}

void b_howtoplay_startClick()
{
    if (GameState != gsHowToPlay)
        return;
    LeaveScreen(gsHowToPlay);
    GameState = gsLevel;
}

void b_howtoplay_nextClick()
{
    if (Form1->HowToPlayPage != 0)
        return;
    Form1->HowToPlayPage = 1;
    SetFlowControlVisible("b_howtoplay_next", false);
    SetFlowControlVisible("b_howtoplay_previous", true);
}

void b_howtoplay_previousClick()
{
    if (Form1->HowToPlayPage != 1)
        return;
    Form1->HowToPlayPage = 0;
    SetFlowControlVisible("b_howtoplay_next", true);
    SetFlowControlVisible("b_howtoplay_previous", false);
}

} // namespace vosk
