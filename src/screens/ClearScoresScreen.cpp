/*
 * Asks for confirmation before the local score tables are reset. Both answers return to the table
 * screen through BackToTable, and Escape counts as no.
 */
#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "profiles/Settings.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/ProfileForms.h"

namespace vosk {

namespace {

void BackToTable()
{
    LeaveScreen(gsClearScores);
    EnterScreen(gsHighScore);
}

} // namespace

void EnterClearScores()
{
    GameState = gsClearScores;
    ShowScreenForm("scr_clear");
}

void RenderClearScores()
{
    if (ProfileKeyReleased(27))
        b_clear_noClick();
    RenderMenuFrame(true);
}

void LeaveClearScores()
{
    HideScreenForm("scr_clear");
}

void b_clear_yesClick()
{
    // Once the screen has been left, a late or repeated click must not wipe the tables or switch
    // screens again.
    if (GameState != gsClearScores)
        return;
    Form1->PlaySound("check");
    // All three tables; the settings file keeps the old ones until its next save.
    ResetHighScores();
    BackToTable();
}

void b_clear_noClick()
{
    if (GameState != gsClearScores)
        return;
    Form1->PlaySound("check");
    BackToTable();
}

} // namespace vosk
