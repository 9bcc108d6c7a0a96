/*
 * Winds the board down and then shows the game-over form. Entering starts the slides and the
 * shrinking, swaps the music and zeroes the frame counter; rendering then works from that counter
 * alone, first for the form and later for the move to the score screen.
 */
#include "app/TForm1.h"
#include "board/Board.h"
#include "board/TLayer.h"
#include "board/TLevelTarget.h"
#include "board/TPanel.h"
#include "board/TVosk.h"
#include "board/Tmonster.h"
#include "platform/Sound.h"
#include "screens/ScreenControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

namespace {

constexpr int FormFrame = 100;
constexpr int EndFrame = 220;

} // namespace

void EnterGameOver()
{
    TForm1& form = *Form1;
    HideScreenForm("scr_LevelMix");
    if (Hero.Alive())
        Hero->SlideOut = true;
    if (Monster.Alive())
        Monster->SlideOut = true;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            TBoardCell& cell = Board[x][y];
            // All 64 cells shrink together. Growth is cleared with it, so a cell caught while
            // growing does not hold both states.
            cell.Shrinking = 1;
            cell.Growing = 0;
            cell.BonusKind = 0;
            if (LayerSprites[x][y].Alive())
                LayerSprites[x][y]->Dead();
        }
    if (LevelTargetSprite.Alive())
        LevelTargetSprite->Dead();
    if (UpPanel.Alive())
        UpPanel->Dead();
    form.FrameCount = 0;
    GameState = gsGameOver;
    FMUSIC_StopSong(LevelMusic);
    FMUSIC_PlaySong(ScoreMusic);
    form.PlaySound("gameover");
    form.Timer1.SetEnabled(false);
}

void RenderGameOver()
{
    TForm1& form = *Form1;
    // Tested before the counter rises, so the form appears in the 101st render. The end test below
    // comes after the rise and is met in the 220th.
    if (form.FrameCount == FormFrame) {
        if (BoardPanel.Alive())
            BoardPanel->SlideOut = true;
        ShowScreenForm("scr_gameover");
    }
    RenderScreenFrame(true);
    ++form.FrameCount;
    if (form.FrameCount == EndFrame) {
        LeaveScreen(gsGameOver);
        EnterScreen(gsYourScore);
    }
}

void LeaveGameOver()
{
    HideScreenForm("scr_gameover");
}

} // namespace vosk
