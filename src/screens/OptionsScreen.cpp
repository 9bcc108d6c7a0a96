/*
 * Shows the options menu and passes on to the main menu, graphics or sound screen. The three
 * buttons share one helper, and Esc acts as the back button.
 */
#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "profiles/Settings.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"

namespace vosk {

namespace {

void GoFromOptions(TGameState next)
{
    Form1->PlaySound("check");
    // Leave runs before Enter, so the settings are saved and the form hidden before the next
    // screen is set up.
    LeaveScreen(gsOptions);
    EnterScreen(next);
}

} // namespace

void EnterOptions()
{
    GameState = gsOptions;
    ShowScreenForm("scr_options");
}

void RenderOptions()
{
    if (Form1->KeyReleased[27])
        b_options_backClick();
    RenderMenuFrame(true);
}

void LeaveOptions()
{
    HideScreenForm("scr_options");
    // Written on every way out, towards the sound and graphics screens too.
    SaveConfig();
}

void b_options_backClick()
{
    GoFromOptions(gsMainMenu);
}

void b_options_graphicsClick()
{
    GoFromOptions(gsGraphics);
}

void b_options_soundClick()
{
    GoFromOptions(gsSound);
}

} // namespace vosk
