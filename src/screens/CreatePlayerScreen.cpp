/*
 * Takes the name of a new profile and returns to the player list, with or without adding it. The
 * button's state follows the typed text on every frame, and Enter goes through the same click
 * handler as the button.
 */
#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "profiles/ProfileList.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/ProfileForms.h"
#include "screens/TGuiEdit.h"

namespace vosk {

void EnterCreatePlayer()
{
    GameState = gsCreatePlayer;
    ShowScreenForm("scr_create");
    if (auto* edit = FindScreenControlAs<TGuiEdit>("edit_name")) {
        edit->SetText("");
        edit->SetFocus();
    }
}

void RenderCreatePlayer()
{
    if (ProfileKeyReleased(27)) {
        LeaveScreen(gsCreatePlayer);
        EnterScreen(gsChangePlayer);
    } else {
        const auto* edit = FindScreenControlAs<TGuiEdit>("edit_name");
        // A name of blanks alone counts as empty, matching the test in AddProfile.
        const bool named = edit && !TrimBlanks(edit->Text).empty();
        SetScreenControlEnabled("b_create_create", named);
        if (ProfileKeyReleased(13) && named)
            b_create_createClick();
    }
    RenderMenuFrame(true);
}

void LeaveCreatePlayer()
{
    HideScreenForm("scr_create");
}

void b_create_createClick()
{
    // The screen is reachable only below ten profiles, but a click must still not add an
    // eleventh or an empty one.
    const auto* edit = FindScreenControlAs<TGuiEdit>("edit_name");
    // AddProfile comes last because it changes the list: it may run only once the screen and the
    // edit box are confirmed.
    if (GameState != gsCreatePlayer || !edit || !AddProfile(edit->Text))
        return;
    Form1->PlaySound("check");
    LeaveScreen(gsCreatePlayer);
    EnterScreen(gsChangePlayer);
}

} // namespace vosk
