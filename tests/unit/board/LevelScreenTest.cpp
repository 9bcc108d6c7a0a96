/*
 * Drives the level screen by calling EnterLevel, RenderLevel, LeaveLevel and b_MixClick directly.
 * Most tests choose CurrentLevel, enter, render the 80 intro frames, end the slides with
 * StopSlides and render once more, because the pieces appear in that last frame and not before.
 * The routines and the tests share their state through globals such as Board, GameState, Form1 and
 * the sprite references, so the order of these calls matters. Filling the board switches Timer1
 * on, so each test that gets that far switches it off before it ends.
 */
#include "BoardFixture.h"

#include "board/TElement.h"
#include "board/TLevelTarget.h"
#include "board/TMonsterEye.h"
#include "board/TMonsterMouth.h"
#include "board/TPanel.h"
#include "board/TVosk.h"
#include "board/Tmonster.h"
#include "screens/ScreenRoutines.h"

namespace vosk::test {
namespace {

// The level screen's routines on a form that was never started: no device (frames are not
// drawn, so the sprites move only when a test moves them) and an empty GUI.
class LevelScreenTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The base leaves gsLevel here. Starting from another state lets the tests see that
        // EnterLevel itself switches to gsLevel.
        GameState = gsSpeech;
    }

    // With no frames drawn the slides would never finish, so their flags are cleared by hand.
    // Either sprite may be absent.
    void StopSlides()
    {
        if (TPanel* p = BoardPanel.Get())
            p->SlideIn = false;
        if (Tmonster* m = Monster.Get())
            m->SlideIn = false;
    }

    void Render(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            RenderLevel();
            // Key flags are cleared after each frame, so a key set before Render(n) is seen by the
            // first of the n frames and by no later one.
            Form1->ClearKeyReleased();
        }
    }
};

TEST_F(LevelScreenTest, EnterBuildsTheSceneryAndTheFirstLevelOfAStageBringsItsMonster)
{
    CurrentLevel = 5;
    // These values stand for what an earlier level left behind; the checks after EnterLevel show
    // that each is reset.
    Board[3][3].HasLayer = 1;
    Board[4][4].Shrinking = 1;
    Game().LevelDone = Game().TimeOut = Game().RefillPending = 1;
    Game().BonusCount = 2;
    EnterLevel();
    EXPECT_EQ(GameState, gsLevel);
    EXPECT_EQ(Form1->FrameCount, 0);
    EXPECT_EQ(Board[3][3].HasLayer, 0);
    EXPECT_EQ(Board[4][4].Shrinking, 0);
    EXPECT_EQ(Game().LevelDone, 0);
    EXPECT_EQ(Game().TimeOut, 0);
    EXPECT_EQ(Game().RefillPending, 0);
    EXPECT_EQ(Game().BonusCount, 0);
    ASSERT_TRUE(BoardPanel.Alive());
    EXPECT_EQ(BoardPanel->Y, 620);
    ASSERT_TRUE(LevelTargetSprite.Alive());
    EXPECT_EQ(LevelTargetSprite->ImageName(), "3_1.LevelTarget");
    ASSERT_TRUE(Monster.Alive());
    EXPECT_EQ(Monster->Kind, 2);
    EXPECT_TRUE(Monster->Eye1.Alive());
    EXPECT_TRUE(Monster->Eye2.Alive());
    EXPECT_TRUE(Monster->Mouth.Alive());
    ASSERT_TRUE(Form1->MapElement.Alive());
    EXPECT_EQ(Form1->MapElement->ImageName(), "0_el");
    EXPECT_EQ(Level().LayersTotal, 20);
    EXPECT_EQ(CountNamed("Panel"), 2);

    // The next level of the stage keeps the monster and shows the map of the level before.
    Tmonster* monster = Monster.Get();
    CurrentLevel = 6;
    EnterLevel();
    // The same pointer shows the monster was kept, not killed and created again.
    EXPECT_EQ(Monster.Get(), monster);
    EXPECT_EQ(CountNamed("Monster"), 1);
    EXPECT_EQ(Form1->MapElement->ImageName(), "5_el");
}

TEST_F(LevelScreenTest, IntroThenTheFillWaitsForTheBoardAndTheMonsterToArrive)
{
    // Level 2 stays in gsLevel when the board fills, while level 1 would go to gsHowToPlay.
    CurrentLevel = 2;
    EnterLevel();
    Render(80);
    EXPECT_EQ(Form1->FrameCount, 80);
    EXPECT_EQ(CountNamed("Piece"), 0);
    Render(5); // the board panel still slides: nothing is filled
    EXPECT_EQ(Form1->FrameCount, 80);
    EXPECT_EQ(CountNamed("Piece"), 0);
    EXPECT_FALSE(Form1->Timer1.Enabled());
    StopSlides();
    Render();
    EXPECT_EQ(Form1->FrameCount, 81);
    EXPECT_EQ(CountNamed("Piece"), 64);
    EXPECT_EQ(CountNamed("Layer"), 8);
    EXPECT_TRUE(Form1->Timer1.Enabled());
    EXPECT_EQ(GameState, gsLevel);
    Form1->Timer1.SetEnabled(false);
}

TEST_F(LevelScreenTest, TheFirstLevelOpensHowToPlayWhenTheBoardFills)
{
    CurrentLevel = 1;
    EnterLevel();
    Render(80);
    StopSlides();
    Render();
    EXPECT_EQ(CountNamed("Piece"), 64);
    EXPECT_EQ(GameState, gsHowToPlay);
    Form1->Timer1.SetEnabled(false);
}

TEST_F(LevelScreenTest, EndsOfALevel)
{
    CurrentLevel = 3;
    EnterLevel();
    Render(80);
    StopSlides();
    Render();
    // Both ends at once: game over wins.
    Game().TimeOut = 1;
    Game().LevelDone = 1;
    Render();
    EXPECT_EQ(GameState, gsGameOver);

    GameState = gsLevel;
    Game().TimeOut = 0;
    // LevelDone is still set. Counting on from 81, 118 frames reach 199 with the level still
    // showing, and the next frame completes the stage.
    Form1->FrameCount = 81;
    Render(118);
    EXPECT_EQ(GameState, gsLevel);
    EXPECT_EQ(Form1->FrameCount, 199);
    Render();
    EXPECT_EQ(GameState, gsStageComplete);
    Form1->Timer1.SetEnabled(false);
}

TEST_F(LevelScreenTest, KeysWaitForTheRunningBoard)
{
    CurrentLevel = 2;
    EnterLevel();
    Form1->KeyReleased[27] = true;
    Form1->KeyReleased[80] = true;
    Render(); // during the intro both are lost
    EXPECT_EQ(GameState, gsLevel);
    // One intro frame has already run above, so 79 more make up the 80.
    Render(79);
    StopSlides();
    Render();
    Form1->KeyReleased[112] = true;
    Render();
    EXPECT_EQ(GameState, gsPause);
    Form1->Timer1.SetEnabled(false);
}

TEST_F(LevelScreenTest, LeaveKillsTheLevelsLooseSpritesAndSparesTheRest)
{
    CurrentLevel = 1;
    // The hero is created here so that the list of survivors below has a Vosk and a VoskPupil to
    // find.
    Hero = &TVosk::Create(Game());
    EnterLevel();
    Render(80);
    StopSlides();
    Render();
    // Filling level 1 opened gsHowToPlay, so the state is put back before leaving.
    GameState = gsLevel;
    Game().Spawn<TSprite>(); // an unnamed sprite
    LeaveLevel();
    // Passing false counts dead sprites still in the list too, so zero means they are gone from
    // the engine, not just marked.
    EXPECT_EQ(CountNamed("", false), 0);
    EXPECT_EQ(CountNamed("Layer", false), 0);
    EXPECT_EQ(CountNamed("Bonus", false), 0);
    EXPECT_EQ(CountNamed("Element", false), 0);
    EXPECT_FALSE(Form1->MapElement.Exists());
    for (const char* name : { "Piece", "Panel", "Monster", "Eye", "Mouth", "Vosk", "VoskPupil", "LevelTarget" })
        EXPECT_GT(CountNamed(name), 0) << name;
    EXPECT_EQ(CountNamed("Piece"), 64);
    Form1->Timer1.SetEnabled(false);
}

TEST_F(LevelScreenTest, MixButtonWaitsForTheFillThenLaysANewBoard)
{
    CurrentLevel = 2;
    EnterLevel();
    GameState = gsLevel;
    b_MixClick();
    EXPECT_EQ(CountNamed("Piece"), 0);
    Render(80);
    StopSlides();
    Render();
    // A pending request and half-finished counters must not carry over to the new board, but
    // LayersCleared is the level's progress and must survive the mix.
    Game().SettleRequest = 1;
    Game().SwapArrived = 2;
    Game().RemovedCount = 4;
    Level().LayersCleared = 3;
    b_MixClick();
    EXPECT_EQ(Game().SettleRequest, 0);
    EXPECT_EQ(Game().SwapArrived, 0);
    EXPECT_EQ(Game().RemovedCount, 0);
    EXPECT_EQ(Level().LayersCleared, 3);
    // The purge drops the old pieces. The count below includes dead ones, so 64 means just the new
    // set remains, each starting to grow from 0.
    Game().Dead();
    EXPECT_EQ(CountNamed("Piece", false), 64);
    for (auto& column : Board)
        for (auto& cell : column)
            EXPECT_EQ(cell.ScaleCount, 0);
    Form1->Timer1.SetEnabled(false);
}

} // namespace
} // namespace vosk::test
