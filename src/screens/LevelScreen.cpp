#include <array>
#include <string_view>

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
#include "platform/TAsphyreFonts.h"
#include "platform/gui/TGuiBase.h"
#include "screens/GameState.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

namespace {

constexpr int IntroFrames = 80;
constexpr int RunningFrame = 81;
constexpr int WonWaitEnd = 200;

// The sprites that survive leaving the level: what the stage-complete screen still shows and
// what lives for the whole game.
constexpr std::array<std::string_view, 10> SparedNames { "cursor", "Cosmos", "Vosk", "Eye",
    "Mouth", "Panel", "Piece", "VoskPupil", "Monster", "LevelTarget" };

// The first level of each stage brings that stage's monster.
int MonsterKindOfLevel(int level)
{
    switch (level) {
    case 1: return 1;
    case 5: return 2;
    case 9: return 3;
    case 13: return 4;
    default: return 0;
    }
}

TGuiControl* MixForm()
{
    return Form1 ? Form1->GuiBase->FindControl("scr_LevelMix") : nullptr;
}

// The mix form belongs on the screen from the level's start until the level is won, except in
// its last three seconds, from which the clock takes it away.
bool MixWanted()
{
    const bool lastSeconds = CurrentLevel < 1 || CurrentLevel > LevelCount || Levels[CurrentLevel].TimeLeft <= 3;
    return Engine && !Engine->LevelWon() && !lastSeconds;
}

// A missing or dead sprite counts as arrived, so a level without a monster waits for the panel
// alone.
bool StillSliding()
{
    const TPanel* board = BoardPanel.Get();
    const Tmonster* monster = Monster.Get();
    return (board && !board->IsDead() && board->SlideIn)
        || (monster && !monster->IsDead() && monster->SlideIn);
}

void RunBoardSteps(TGameEngine& engine)
{
    // Finished swaps are dealt with before lines are looked for. Pieces drop only when CheckLines
    // returns true, while settling and refilling run on each call.
    engine.CheckSwapDone();
    if (engine.CheckLines())
        engine.DropPieces();
    engine.SettlePieces();
    engine.Refill();
    engine.Dead();
}

void RenderFrame()
{
    Form1->Device.Render(0, true);
    Form1->Device.PresentFrame();
}

} // namespace

void EnterLevel()
{
    LeaveScreen(gsSpeech);
    GameState = gsLevel;
    for (auto& column : Board)
        for (auto& cell : column) {
            cell.Shrinking = 0;
            cell.HasLayer = 0;
        }
    Form1->FrameCount = 0;
    TGameEngine& engine = *Engine;
    BoardPanel = &TPanel::Create(engine, "board", 202, 120);
    TPanel::Create(engine, "backgame", 0, 281);
    LevelTargetSprite = &TLevelTarget::Create(engine);
    if (const int kind = MonsterKindOfLevel(CurrentLevel)) {
        Tmonster& monster = Tmonster::Create(engine, kind);
        Monster = &monster;
        monster.Eye2 = &TMonsterEye::Create(engine, kind, 0);
        monster.Eye1 = &TMonsterEye::Create(engine, kind, 1);
        monster.Mouth = &TMonsterMouth::Create(engine, kind);
    }
    engine.ClearStepFlags();
    engine.ClearSwapState();
    engine.BonusCount = 0;
    // The clock starts with the board; off until then, it starts on a whole second.
    Form1->Timer1.SetEnabled(false);
    if (TAsphyreFont* font = Form1->Fonts.Font("VerdanaIB[Aa]16_time"))
        font->Scale = 1.0f;
    Form1->InitLevels();
    if (TGuiControl* mix = MixForm()) {
        mix->SetVisible(true);
        mix->BringToFront();
    }
    const int n = MonsterKindOfLevel(CurrentLevel) ? 0 : CurrentLevel - 1;
    Form1->MapElement = &TElement::Create(engine, unsigned(n), 55, 507);
}

void RenderLevel()
{
    TForm1& form = *Form1;
    TGameEngine& engine = *Engine;
    if (form.FrameCount < IntroFrames) {
        ++form.FrameCount;
        RenderFrame();
        return;
    }
    if (form.FrameCount == IntroFrames && !StillSliding()) {
        engine.FillBoard();
        form.FrameCount = RunningFrame;
        form.PlaySound("startlevel");
        form.Timer1.SetEnabled(true);
        if (CurrentLevel == 1)
            EnterScreen(gsHowToPlay);
    }
    if (engine.TimeOut) {
        EnterScreen(gsGameOver);
    } else if (engine.LevelDone) {
        ++form.FrameCount;
        if (form.FrameCount == WonWaitEnd)
            EnterScreen(gsStageComplete);
    } else {
        RunBoardSteps(engine);
        if (engine.LevelWon() && form.Timer1.Enabled()) {
            // Won from the line that cleared the last layer on: the wait for stage complete
            // costs no time bonus and no later tick can turn the win into a time-out. The
            // mix goes with the board.
            form.Timer1.SetEnabled(false);
            HideScreenForm("scr_LevelMix");
        }
    }
    RenderFrame();
    // The keys are the running level's own: once the fill has opened how-to-play, or the
    // level has ended, nothing opens over that screen. Esc wins over P and F1.
    if (GameState != gsLevel || form.FrameCount <= IntroFrames)
        return;
    if (form.KeyReleased[27]) {
        form.PlaySound("check");
        EnterScreen(gsExitToMenu);
    } else if (form.KeyReleased[112] || form.KeyReleased[80]) {
        form.PlaySound("check");
        EnterScreen(gsPause);
    }
}

void ShowLevelMix()
{
    if (MixWanted())
        ShowScreenForm("scr_LevelMix");
}

void LeaveLevel()
{
    if (TGuiControl* mix = MixForm()) {
        mix->SetVisible(false);
        mix->SendToBack();
    }
    TGameEngine& engine = *Engine;
    const int count = engine.Count();
    for (int i = 0; i < count; ++i) {
        TSprite* sprite = engine.Items(i);
        bool spared = false;
        // The whole name must match; a sprite whose name merely contains a spared one is ended.
        for (std::string_view name : SparedNames)
            spared = spared || sprite->Name == name;
        if (!spared)
            sprite->Dead();
    }
    engine.Dead();
}

void b_MixClick()
{
    // Before the intro has filled the board a reshuffle would lay a second set of pieces
    // under the fill's, so the button waits for the board. Where the form is away, so is the
    // button's work: a won board is out of play.
    if (!Engine || GameState != gsLevel || Form1->FrameCount < RunningFrame || !MixWanted())
        return;
    TGameEngine& engine = *Engine;
    engine.ClearStepFlags();
    // A swap whose two pieces arrived in the last frame would otherwise be checked against
    // the new board and move two fresh pieces back.
    engine.SwapArrived = 0;
    engine.Reshuffle();
}

} // namespace vosk
