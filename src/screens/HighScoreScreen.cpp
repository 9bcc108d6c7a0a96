/*
 * Shows ten score rows for one of three difficulty tables. ScoreTableView holds the choice and
 * outlives the screen; the tab glyphs, the rows and the web page link take it through ShownTable.
 * Entering draws the table already chosen, and a tab click stores a new choice and redraws.
 */
#include "screens/ScreenRoutines.h"

#include <array>
#include <string>

#include "app/TForm1.h"
#include "platform/Color.h"
#include "platform/gui/TGuiButton.h"
#include "profiles/OnlineScores.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/ProfileForms.h"

namespace vosk {

namespace {

constexpr std::array<const char*, 3> TabButtons { "b_highscore_easy", "b_highscore_medium", "b_highscore_hard" };
// Title colours of the three tabs, $AABBGGRR.
constexpr std::array<TColor, 3> TabColors { 0xFF5CFFB9u, 0xFFFDD7A3u, 0xFF7D7DF6u };

int ShownTable()
{
    // A view number above 2 falls back to table 0, which keeps the score column within 1 to 3.
    return ScoreTableView <= 2 ? ScoreTableView : 0;
}

void SetTabGlyphs()
{
    for (int tab = 0; tab < 3; ++tab) {
        if (auto* button = FindScreenControlAs<TGuiButton>(TabButtons[size_t(tab)])) {
            // All three glyphs get the same value, so the chosen tab looks chosen whatever the
            // pointer does.
            const int glyph = tab == ShownTable() ? 1 : 0;
            button->NormalGlyph = glyph;
            button->ClickedGlyph = glyph;
            button->DisabledGlyph = glyph;
        }
    }
}

void FillRows()
{
    // Views count from 0 but the score columns from 1: the easy tab, 0, reads column 1 and the
    // hard tab, 2, reads column 3.
    const int d = ShownTable() + 1;
    for (int i = 1; i <= 10; ++i) {
        SetScreenLabel("name" + std::to_string(i), HighScores[i].Name[d]);
        SetScreenLabel("score" + std::to_string(i), HighScores[i].Score[d]);
    }
}

void ShowTab(uint8_t table)
{
    if (GameState != gsHighScore)
        return;
    Form1->PlaySound("check");
    // Stored before the two calls below, because both read it back; the other way round they would
    // draw the previous table.
    ScoreTableView = table;
    SetTabGlyphs();
    FillRows();
    for (const char* title : { "t1", "t2", "t3" })
        if (TGuiControl* control = FindScreenControl(title))
            control->Bkgrnd.SetColor(TabColors[table]);
}

} // namespace

void EnterHighScore()
{
    GameState = gsHighScore;
    ShowScreenForm("scr_highscore");
    SetTabGlyphs();
    // The rank numbers are the same in each table, so they are written on entry and not on a tab
    // click.
    for (int i = 1; i <= 10; ++i)
        SetScreenLabel("n" + std::to_string(i), std::to_string(i));
    FillRows();
}

void RenderHighScore()
{
    if (ProfileKeyReleased(27))
        b_highscore_backClick();
    RenderMenuFrame(true);
}

void LeaveHighScore()
{
    HideScreenForm("scr_highscore");
}

void b_highscore_backClick()
{
    if (GameState != gsHighScore)
        return;
    Form1->PlaySound("check");
    LeaveScreen(gsHighScore);
    EnterScreen(gsMainMenu);
}

void b_highscore_clearClick()
{
    if (GameState != gsHighScore)
        return;
    Form1->PlaySound("check");
    LeaveScreen(gsHighScore);
    EnterScreen(gsClearScores);
}

void b_highscore_viewClick()
{
    if (GameState != gsHighScore)
        return;
    Form1->PlaySound("check");
    OpenLink(ScorePageUrl(PortalSettings().Host, ShownTable()));
}

void b_highscore_easyClick()
{
    ShowTab(0);
}

void b_highscore_mediumClick()
{
    ShowTab(1);
}

void b_highscore_hardClick()
{
    ShowTab(2);
}

} // namespace vosk
