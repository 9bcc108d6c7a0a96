/*
 * Runs the your-score screen, with the frame count gating its stages. From frame 41 the score
 * counts up; from frame 101, once the score is reached, the level record's remaining time is added
 * point by point; the next button follows when both are done. Moving on leads to the country
 * entry.
 */
#include <cstdint>

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "board/TElement.h"
#include "board/TLevelTarget.h"
#include "board/TPanel.h"
#include "screens/ScreenControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"
#include "screens/TScoreCounter.h"

namespace vosk {

namespace {

constexpr int CountAfter = 40;
constexpr int EnterAfter = 100;
constexpr int TimeAfter = 100;
constexpr int ButtonAfter = 150;
constexpr int FrameTail = 150;

TScoreCounter ShownScore;

TLevelInfo* CurrentRecord()
{
    return CurrentLevel >= 1 && CurrentLevel <= LevelCount ? &Levels[CurrentLevel] : nullptr;
}

} // namespace

void EnterYourScore()
{
    TForm1& form = *Form1;
    GameState = gsYourScore;
    if (form.MapElement.Alive())
        form.MapElement->Dead();
    if (LevelTargetSprite.Alive())
        LevelTargetSprite->Dead();
    form.FrameCount = 0;
    const TLevelInfo* record = CurrentRecord();
    // A copy of the starting time, since the count in RenderYourScore runs TimeLeft itself down to
    // zero.
    form.LevelTimeShown = uint16_t(record ? record->TimeLeft : 0);
    ShownScore.Attach("yourscore");
    SetScreenControlVisible("b_yourscore_next", false);
    ShowScreenForm("scr_yourscoreis");
}

void RenderYourScore()
{
    TForm1& form = *Form1;
    const int32_t f = form.FrameCount;
    if (form.KeyReleased[13] && f > EnterAfter) {
        b_yourscore_nextClick();
        // The country entry has taken over: nothing of this screen runs on.
        RenderScreenFrame(true);
        return;
    }
    const int32_t score = form.GetScore();

    bool countDone = false;
    if (f > CountAfter)
        countDone = !ShownScore.StepTowards(score);

    bool timeDone = false;
    if (f > TimeAfter && countDone) {
        TLevelInfo* record = CurrentRecord();
        if (record && record->TimeLeft > 0) {
            // The shown value passes the score here; StepTowards still reports a value above its
            // goal as done, so the time count can go on next frame.
            ShownScore.SetValue(ShownScore.Value() + 1);
            --record->TimeLeft;
        } else {
            timeDone = true;
            if (DownPanel.Alive())
                DownPanel->SlideOut = true;
        }
    }

    // With no score and no time the frame count stops at 150 and never exceeds ButtonAfter, so a
    // zero score needs its own way to the button.
    if ((f > ButtonAfter && countDone && timeDone) || score == 0)
        SetScreenControlVisible("b_yourscore_next", true);

    if (int64_t(f) < int64_t(score) + form.LevelTimeShown + FrameTail)
        ++form.FrameCount;

    RenderScreenFrame(true);
}

void LeaveYourScore()
{
    if (DownPanel.Alive())
        DownPanel->Dead();
    HideScreenForm("scr_yourscoreis");
}

void b_yourscore_nextClick()
{
    // The Enter key in RenderYourScore also comes through here; in any other game state the call
    // does nothing.
    if (GameState != gsYourScore)
        return;
    Form1->PlaySound("check");
    LeaveScreen(gsYourScore);
    EnterScreen(gsCountry);
}

} // namespace vosk
