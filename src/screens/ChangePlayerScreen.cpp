#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "platform/gui/TGuiListBox.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/ProfileForms.h"

namespace vosk {

namespace {

void GoFromChangePlayer(TGameState next)
{
    Form1->PlaySound("check");
    LeaveScreen(gsChangePlayer);
    EnterScreen(next);
}

} // namespace

void EnterChangePlayer()
{
    GameState = gsChangePlayer;
    ShowScreenForm("scr_change");
    if (auto* list = FindScreenControlAs<TGuiListBox>("players")) {
        list->Items.clear();
        for (int k = 0; k < PlayerCount; ++k)
            list->Items.push_back(Players[k]);
        list->Changed();
        list->SetItemIndex(PlayerIndex);
    }
    SetScreenControlEnabled("b_change_back", PlayerCount != 0);
    SetScreenControlEnabled("b_change_delete", PlayerCount != 0);
    SetScreenControlEnabled("b_change_create", PlayerCount != MaxPlayers);
}

void RenderChangePlayer()
{
    if (ProfileKeyReleased(27) && PlayerCount > 0)
        b_change_backClick();
    RenderMenuFrame(true);
}

void LeaveChangePlayer()
{
    HideScreenForm("scr_change");
    // The row chosen becomes current only now, on every way out.
    const auto* list = FindScreenControlAs<TGuiListBox>("players");
    SelectProfile(list ? list->ItemIndex() : PlayerIndex);
}

// The buttons are disabled where their way is closed; a click that still arrives (a UI
// file without the button's state, a scripted click) must not open it either.

void b_change_backClick()
{
    if (GameState != gsChangePlayer || PlayerCount == 0)
        return;
    GoFromChangePlayer(gsMainMenu);
}

void b_change_deleteClick()
{
    if (GameState != gsChangePlayer || PlayerCount == 0)
        return;
    GoFromChangePlayer(gsDeletePlayer);
}

void b_change_createClick()
{
    if (GameState != gsChangePlayer || PlayerCount >= MaxPlayers)
        return;
    GoFromChangePlayer(gsCreatePlayer);
}

} // namespace vosk
