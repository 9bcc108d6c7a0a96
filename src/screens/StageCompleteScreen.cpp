/*
 * Plays the end of a level as a sequence timed by Form1's FrameCount: the pieces shrink, the board
 * panel slides out, the target flies to the middle, and the score counts up and takes in the time
 * left. RenderStageComplete drives it, and each later step waits for the one before, so the Next
 * button appears only when the bonus is used up. StageScore carries the shown value from
 * EnterStageComplete to LeaveStageComplete, which stores it as the score. The Next handler then
 * picks the following screen.
 */
#include <cmath>
#include <cstdint>

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "board/Board.h"
#include "board/TElement.h"
#include "board/TGameEngine.h"
#include "board/TLevelTarget.h"
#include "board/TMonsterEye.h"
#include "board/TMonsterMouth.h"
#include "board/TPanel.h"
#include "board/Tmonster.h"
#include "particles/TXParticleManager.h"
#include "particles/TXParticleSystem.h"
#include "screens/ScreenControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"
#include "screens/TScoreCounter.h"

namespace vosk {

namespace {

// These are values of FrameCount, which EnterStageComplete sets to 0. The steps tested with == run
// once, as the counter goes up by one a frame and stops only past them.
constexpr int ShrinkFrame = 20;
constexpr int PanelOutFrame = 70;
constexpr int FormFrame = 170;
constexpr int CountFrame = 330;
constexpr int TimeBonusAfter = 390;
constexpr int FrameTail = 430;

TScoreCounter StageScore;

bool IsStageLastLevel(int level)
{
    return level == 4 || level == 8 || level == 12;
}

bool IsStageFirstLevel(int level)
{
    return level == 1 || level == 5 || level == 9 || level == 13;
}

// Growing is cleared along with setting Shrinking, so no cell is left with both.
void ShrinkPieces()
{
    for (auto& column : Board)
        for (auto& cell : column) {
            cell.Shrinking = 1;
            cell.Growing = 0;
            cell.BonusKind = 0;
        }
}

// The target at full size leaves for the middle of the screen with its particle trail.
void LaunchTarget()
{
    TLevelTarget* target = LevelTargetSprite.Alive() ? LevelTargetSprite.Get() : nullptr;
    if (!target)
        return;
    // The scale is set first because the centre below is worked out from it: a width of 64 at X
    // 100 gives 132, and the trail starts at 138.
    target->ScaleX = 1.0f;
    target->ScaleY = 1.0f;
    // Halves round to even, as the default floating-point rounding does.
    const float x = std::nearbyint(target->ImageWidth() * target->ScaleX / 2 + target->X) + 6;
    const float y = std::nearbyint(target->ImageHeight() * target->ScaleY / 2 + target->Y) + 3;
    TXParticleSystem* trail = ParticleManager
        ? ParticleManager->Spawn("LevTar_Flying.pss", TFloatPoint { x, y })
        : nullptr;
    if (trail) {
        // The render handler draws the trail with the target, above the GUI.
        trail->Name = "dontpaint";
        target->SetTrail(trail);
    }
    target->DoAnimate = true;
    target->Flying = true;
    target->TargetX = 295;
    target->TargetY = 283;
}

// Levels is indexed from 1, so level 0 or one past LevelCount gives null, which the caller treats
// as no time left.
TLevelInfo* CurrentRecord()
{
    return CurrentLevel >= 1 && CurrentLevel <= LevelCount ? &Levels[CurrentLevel] : nullptr;
}

} // namespace

void EnterStageComplete()
{
    TForm1& form = *Form1;
    // Without a sprite engine no level was played, and there is nothing to leave.
    if (Engine)
        LeaveScreen(gsLevel);
    HideScreenForm("scr_LevelMix");
    form.Timer1.SetEnabled(false);
    form.PlaySound("stagecomplete");
    form.FrameCount = 0;
    StageScore.Attach("sc_score");
    GameState = gsStageComplete;
    // The first level of a stage uses 0 and the others their number less one: level 3 gives 2,
    // while level 5 gives 0 and not 4.
    const unsigned n = IsStageFirstLevel(CurrentLevel) ? 0u : unsigned(CurrentLevel - 1);
    if (Engine)
        form.MapElement = &TElement::Create(*Engine, n, 55, 507);
}

void RenderStageComplete()
{
    TForm1& form = *Form1;
    const int32_t f = form.FrameCount;
    const int32_t score = form.GetScore();
    if (f == ShrinkFrame)
        ShrinkPieces();
    if (f == PanelOutFrame && BoardPanel.Alive())
        BoardPanel->SlideOut = true;
    if (f == FormFrame) {
        ShowScreenForm("scr_stagecomplete");
        SetScreenControlVisible("b_stagecomplete_next", false);
        LaunchTarget();
    }

    bool countDone = false;
    // A true result from StepTowards is taken as still counting. The flag is worked out afresh
    // each frame, so the bonus needs the call to keep answering false once StageScore has passed
    // score.
    if (f >= CountFrame)
        countDone = !StageScore.StepTowards(score);

    bool timeDone = false;
    // One unit of TimeLeft becomes one point per frame: 25 units take 25 frames, and the frame
    // after that sets timeDone. The level's own record is counted down to 0.
    if (f > TimeBonusAfter && countDone) {
        TLevelInfo* record = CurrentRecord();
        if (record && record->TimeLeft > 0) {
            StageScore.SetValue(StageScore.Value() + 1);
            --record->TimeLeft;
        } else {
            timeDone = true;
        }
    }

    if (timeDone && LevelTargetSprite.Alive()) {
        TLevelTarget& target = *LevelTargetSprite.Get();
        target.TargetX = 40;
        target.TargetY = 530;
        target.Flying = true;
        target.ToMap = true;
    }

    // The counter stops at score + 430, so a score of 500 stops it at 930. Even a score of 0 lets
    // it pass 390, which the bonus needs. The sum is made in 64 bits so that a huge score cannot
    // overflow it.
    if (int64_t(f) < int64_t(score) + FrameTail)
        ++form.FrameCount;

    RenderScreenFrame(true);

    if (timeDone) {
        SetScreenControlVisible("b_stagecomplete_next", true);
        if (form.KeyReleased[13])
            b_stagecomplete_nextClick();
    }
}

void LeaveStageComplete()
{
    TForm1& form = *Form1;
    // The counter's value already holds the time bonus, which GetScore did not include.
    form.SetScore(StageScore.Value());
    if (LevelTargetSprite.Alive())
        LevelTargetSprite->Dead();
    if (Engine) {
        // The count is taken once and the indexes run straight through, so this relies on Dead
        // leaving the list itself unchanged.
        const int count = Engine->Count();
        for (int i = 0; i < count; ++i)
            if (TSprite* sprite = Engine->Items(i); sprite->Name == "Piece")
                sprite->Dead();
    }
    // The eyes and mouth are reached through the monster, so they go before it does.
    if (IsStageLastLevel(CurrentLevel) && Monster.Alive()) {
        Tmonster& monster = *Monster.Get();
        if (monster.Eye1.Alive())
            monster.Eye1->Dead();
        if (monster.Eye2.Alive())
            monster.Eye2->Dead();
        if (monster.Mouth.Alive())
            monster.Mouth->Dead();
        monster.Dead();
    }
    if (Engine)
        Engine->Dead();
    SetScreenControlVisible("b_stagecomplete_next", false);
    HideScreenForm("scr_stagecomplete");
    if (form.MapElement.Alive())
        form.MapElement->Dead();
}

void b_stagecomplete_nextClick()
{
    // The button shows only once the time bonus is in; a click before that cannot reach it.
    if (GameState != gsStageComplete)
        return;
    // Leaving comes before CurrentLevel goes up, because LeaveStageComplete tests the finished
    // level to decide whether the monster goes.
    LeaveScreen(gsStageComplete);
    if (CurrentLevel < LevelCount) {
        ++CurrentLevel;
        // The test sees the new level: after 4 comes 5, which opens with a story, while after 5
        // comes 6, which starts at once.
        if (IsStageFirstLevel(CurrentLevel))
            EnterScreen(gsSpeech);
        else
            EnterScreen(gsLevel);
    } else {
        EnterScreen(gsFinal);
    }
}

} // namespace vosk
