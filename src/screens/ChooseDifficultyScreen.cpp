/*
 * Runs the difficulty menu: Escape or the back button returns to the main menu, while a difficulty
 * button starts a game. Both ways leave this screen before entering the next, so its form is
 * hidden first.
 */
#include "screens/ScreenRoutines.h"

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "platform/Sound.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"

namespace vosk {

namespace {

// A new game under the level music, towards the story panel of level 1.
void StartWithDifficulty(uint8_t difficulty)
{
    // Set before the screen change, so code run on entering the next screen already sees it.
    // RecordScore later uses the same value to choose the score table.
    Difficulty = difficulty;
    FMUSIC_StopSong(MenuMusic);
    FMUSIC_PlaySong(LevelMusic);
    Form1->PlaySound("check");
    LeaveScreen(gsChooseDifficulty);
    EnterScreen(gsSpeech);
}

} // namespace

void EnterChooseDifficulty()
{
    GameState = gsChooseDifficulty;
    ShowScreenForm("scr_choosedif");
}

void RenderChooseDifficulty()
{
    if (Form1->KeyReleased[27])
        b_choosedif_backClick();
    RenderMenuFrame(false);
}

void LeaveChooseDifficulty()
{
    HideScreenForm("scr_choosedif");
}

void b_choosedif_backClick()
{
    Form1->PlaySound("check");
    LeaveScreen(gsChooseDifficulty);
    EnterScreen(gsMainMenu);
}

void b_choosedif_easyClick()
{
    StartWithDifficulty(0);
}

void b_choosedif_mediumClick()
{
    StartWithDifficulty(1);
}

void b_choosedif_hardClick()
{
    StartWithDifficulty(2);
}

} // namespace vosk
