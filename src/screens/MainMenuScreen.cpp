/*
 * Greets the player and sends each menu button on to its screen. Most go through one helper that
 * clicks, leaves the menu and enters the next screen; values the next screen depends on are set
 * before that.
 */
#include "screens/ScreenRoutines.h"

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "board/TCosmos.h"
#include "board/TGameEngine.h"
#include "platform/gui/TGuiLabel.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/LinkOpening.h"
#include "screens/MenuFrame.h"
#include "screens/ScreenFrame.h"

namespace vosk {

namespace {

// The usual way of a main-menu button: the click, then from the menu to the next screen.
void GoFromMainMenu(TGameState next)
{
    Form1->PlaySound("check");
    LeaveScreen(gsMainMenu);
    EnterScreen(next);
}

} // namespace

void EnterMainMenu()
{
    GameState = gsMainMenu;
    ShowScreenForm("scr_mainmenu");
    if (auto* hello = dynamic_cast<TGuiLabel*>(FindScreenControl("hello")))
        hello->SetText("Hello, " + PlayerName + "!");
    // A background still alive from an earlier visit is kept, so returning to the menu does not
    // stack a second one.
    if (!Cosmos.Alive() && Engine)
        Cosmos = &TCosmos::Create(*Engine);
}

void RenderMainMenu()
{
    if (Form1->KeyReleased[27])
        b_mainmenu_exitClick();
    RenderScreenFrame(true);
}

void LeaveMainMenu()
{
    // Until the next screen is entered no screen's steps run.
    GameState = gsMenuLeft;
    HideScreenForm("scr_mainmenu");
}

void b_mainmenu_startgameClick()
{
    // A new game starts from score 0 and level 1, set before the difficulty is chosen.
    Form1->SetScore(0);
    CurrentLevel = 1;
    Form1->ShowEndGame = false;
    GoFromMainMenu(gsChooseDifficulty);
}

void b_mainmenu_highscoreClick()
{
    Form1->PlaySound("check");
    // Must come before EnterScreen, because the score screen reads it on entry; coming from the
    // menu therefore opens the easy table.
    ScoreTableView = 0;
    LeaveScreen(gsMainMenu);
    EnterScreen(gsHighScore);
}

void b_mainmenu_optionsClick()
{
    GoFromMainMenu(gsOptions);
}

void b_mainmenu_helpClick()
{
    GoFromMainMenu(gsHelp);
}

void b_mainmenu_exitClick()
{
    GoFromMainMenu(gsExitGame);
}

void b_mainmenu_presshereClick()
{
    GoFromMainMenu(gsChangePlayer);
}

void b_mainmenu_logoClick()
{
    // The menu stays current and no click is played; a missing file leaves the button without
    // effect.
    OpenLinkFile(Form1->Device.Window(), "website.url");
}

} // namespace vosk
