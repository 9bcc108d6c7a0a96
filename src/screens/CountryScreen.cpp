#include "screens/ScreenRoutines.h"

#include <string_view>

#include "app/TForm1.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/TGuiEdit.h"

namespace vosk {

namespace {

TGuiEdit* CountryEdit()
{
    return dynamic_cast<TGuiEdit*>(FindScreenControl("e_ycountry"));
}

// Only the space character counts as blank here: the country is confirmed as soon as it has
// anything else in it.
bool HasNonBlank(std::string_view text)
{
    return text.find_first_not_of(' ') != std::string_view::npos;
}

} // namespace

void EnterCountry()
{
    GameState = gsCountry;
    ShowScreenForm("scr_ycountry");
    TGuiEdit* edit = CountryEdit();
    if (edit)
        edit->SetText(Country);
    if (TGuiControl* next = FindScreenControl("b_ycountry_next")) {
        next->SetEnabled(false);
        next->SetVisible(true);
    }
    if (edit)
        edit->SetFocus();
}

void RenderCountry()
{
    const TGuiEdit* edit = CountryEdit();
    const bool filled = edit && HasNonBlank(edit->Text);
    if (TGuiControl* next = FindScreenControl("b_ycountry_next"))
        next->SetEnabled(filled);
    if (Form1->KeyReleased[13] && filled)
        b_ycountry_nextClick();
    RenderMenuFrame(false);
}

void LeaveCountry()
{
    // Kept as typed, blanks and all.
    if (const TGuiEdit* edit = CountryEdit())
        Country = edit->Text;
    HideScreenForm("scr_ycountry");
}

void b_ycountry_nextClick()
{
    Form1->PlaySound("check");
    LeaveScreen(gsCountry);
    EnterScreen(gsSendScore);
}

} // namespace vosk
