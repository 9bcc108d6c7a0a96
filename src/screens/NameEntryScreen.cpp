/*
 * Asks for a player name and moves to the main menu once a profile was added. Rendering checks the
 * typed text again each frame, and Enter runs the same handler as the button.
 */
#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "profiles/ProfileList.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/ProfileForms.h"
#include "screens/TGuiEdit.h"

namespace vosk {

// The first run's name entry: no way back, only a name leads on.

void EnterNameEntry()
{
    GameState = gsNameEntry;
    ShowScreenForm("scr_entername");
    if (auto* edit = FindScreenControlAs<TGuiEdit>("edit_name1")) {
        edit->SetText("");
        edit->SetFocus();
    }
}

void RenderNameEntry()
{
    const auto* edit = FindScreenControlAs<TGuiEdit>("edit_name1");
    const bool named = edit && !TrimBlanks(edit->Text).empty();
    SetScreenControlEnabled("b_entername_create", named);
    if (ProfileKeyReleased(13) && named)
        b_entername_createClick();
    // Comes after the key check, so this frame may already be drawn with the main menu entered.
    RenderMenuFrame(true);
}

void LeaveNameEntry()
{
    HideScreenForm("scr_entername");
}

void b_entername_createClick()
{
    const auto* edit = FindScreenControlAs<TGuiEdit>("edit_name1");
    // A refused name leaves the screen as it is, without sound or switch.
    if (!edit || !AddProfile(edit->Text))
        return;
    Form1->PlaySound("check");
    LeaveScreen(gsNameEntry);
    EnterScreen(gsMainMenu);
}

} // namespace vosk
