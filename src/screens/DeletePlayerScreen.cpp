/*
 * Asks for confirmation before the current profile is removed. Escape counts as no, and either
 * answer leads to gsChangePlayer, so this screen stays a detour from there.
 */
#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/ProfileForms.h"

namespace vosk {

void EnterDeletePlayer()
{
    GameState = gsDeletePlayer;
    SetScreenLabel("delete_name", Players[PlayerIndex]);
    ShowScreenForm("scr_delete");
}

void RenderDeletePlayer()
{
    if (ProfileKeyReleased(27))
        b_delete_noClick();
    RenderMenuFrame(true);
}

void LeaveDeletePlayer()
{
    HideScreenForm("scr_delete");
}

void b_delete_yesClick()
{
    if (GameState != gsDeletePlayer)
        return;
    Form1->PlaySound("check");
    // Removal comes before the change of screen, so gsChangePlayer is entered with the profile
    // already gone.
    RemoveCurrentProfile();
    LeaveScreen(gsDeletePlayer);
    EnterScreen(gsChangePlayer);
}

void b_delete_noClick()
{
    if (GameState != gsDeletePlayer)
        return;
    Form1->PlaySound("check");
    LeaveScreen(gsDeletePlayer);
    EnterScreen(gsChangePlayer);
}

} // namespace vosk
