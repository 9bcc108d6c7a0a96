/*
 * Shows the help pages in one window sprite that lives from entering the screen to leaving it. The
 * page number is kept in the main form, and the two page buttons change it and the sprite's
 * picture together.
 */
#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "board/TGameEngine.h"
#include "board/THelpWnd.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/ScreenFrame.h"

namespace vosk {

namespace {

constexpr int FirstHelpPage = 1;
constexpr int HelpPagesEnd = 14; // one past the last page

void ShowHelpPage(int page)
{
    Form1->HelpPage = page;
    if (THelpWnd* wnd = HelpWnd.Get(); wnd && !wnd->IsDead())
        wnd->SetImageName(THelpWnd::PageImageName(page));
}

} // namespace

void EnterHelp()
{
    Form1->HelpPage = FirstHelpPage;
    Form1->HelpPageLimit = HelpPagesEnd;
    // Without an engine there is no window; the page number still moves, and the picture step is
    // skipped.
    HelpWnd.Reset(Engine ? &THelpWnd::Create(*Engine) : nullptr);
    GameState = gsHelp;
    ShowScreenForm("scr_help");
}

void RenderHelp()
{
    RenderScreenFrame(true);
    if (Form1->KeyReleased[27])
        b_help_backClick();
}

void LeaveHelp()
{
    // The sprite is ended before the reference is dropped, because it is reached through that
    // reference.
    if (THelpWnd* wnd = HelpWnd.Get(); wnd && !wnd->IsDead())
        wnd->Dead();
    HelpWnd.Reset();
    HideScreenForm("scr_help");
}

void b_help_backClick()
{
    Form1->PlaySound("check");
    LeaveScreen(gsHelp);
    EnterScreen(gsMainMenu);
}

// At either end the buttons stay live: they click and leave the page as it is.
void b_help_previousClick()
{
    Form1->PlaySound("check");
    if (Form1->HelpPage > FirstHelpPage)
        ShowHelpPage(Form1->HelpPage - 1);
}

void b_help_nextClick()
{
    Form1->PlaySound("check");
    // The limit is exclusive: from page 12, 13 < 14 allows the step, while from page 13, 14 < 14
    // fails.
    if (Form1->HelpPage + 1 < Form1->HelpPageLimit)
        ShowHelpPage(Form1->HelpPage + 1);
}

} // namespace vosk
