/*
 * Lays a two-page help form over a level whose board stays built beneath it, then hands control
 * back to that level.
 */
#include "app/TForm1.h"
#include "screens/ScreenControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

void EnterHowToPlay()
{
    GameState = gsHowToPlay;
    // The page and the two buttons change together: page 0 offers only next, page 1 only previous.
    Form1->HowToPlayPage = 0;
    ShowScreenForm("scr_howtoplay");
    HideScreenForm("scr_LevelMix");
    SetScreenControlVisible("b_howtoplay_next", true);
    SetScreenControlVisible("b_howtoplay_previous", false);
}

void RenderHowToPlay()
{
    if (Form1->KeyReleased[27])
        b_howtoplay_startClick();
    RenderScreenFrame(true);
}

void LeaveHowToPlay()
{
    HideScreenForm("scr_howtoplay");
    // May leave the mix form hidden, as with three seconds or less on the clock.
    ShowLevelMix();
}

void b_howtoplay_startClick()
{
    if (GameState != gsHowToPlay)
        return;
    LeaveScreen(gsHowToPlay);
    // Set directly, because EnterScreen(gsLevel) would create the panels again and restart the
    // intro.
    GameState = gsLevel;
}

void b_howtoplay_nextClick()
{
    if (Form1->HowToPlayPage != 0)
        return;
    Form1->HowToPlayPage = 1;
    SetScreenControlVisible("b_howtoplay_next", false);
    SetScreenControlVisible("b_howtoplay_previous", true);
}

void b_howtoplay_previousClick()
{
    if (Form1->HowToPlayPage != 1)
        return;
    Form1->HowToPlayPage = 0;
    SetScreenControlVisible("b_howtoplay_next", true);
    SetScreenControlVisible("b_howtoplay_previous", false);
}

} // namespace vosk
