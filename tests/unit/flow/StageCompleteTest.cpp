#include "FlowFixture.h"

#include "board/TElement.h"

namespace vosk::test {
namespace {

class StageCompleteTest : public FlowTest {
protected:
    // A level won with Score points and Seconds left on the clock, the wait after the win run.
    void WinLevel(int level, int32_t score, int32_t seconds)
    {
        StartLevel(level);
        if (GameState == gsHowToPlay)
            b_howtoplay_startClick();
        Form1->SetScore(score);
        Level().TimeLeft = seconds;
        Game().LevelDone = 1;
        Frame(118);
        ASSERT_EQ(GameState, gsLevel);
        Sounds.clear();
        Frame();
        ASSERT_EQ(GameState, gsStageComplete);
    }
};

TEST_F(StageCompleteTest, TimedSequenceFromEntryToTheFlightToTheMap)
{
    WinLevel(3, 150, 7);
    EXPECT_FALSE(Form1->Timer1.Enabled());
    EXPECT_EQ(SoundCount("stagecomplete"), 1);
    EXPECT_EQ(Form1->FrameCount, 0);
    EXPECT_FALSE(Shown("scr_LevelMix"));
    EXPECT_FALSE(Shown("scr_stagecomplete"));
    EXPECT_EQ(CountNamed("Layer") + CountNamed("Bonus"), 0);
    EXPECT_EQ(CountNamed("Piece"), 64);
    ASSERT_TRUE(Form1->MapElement.Alive());
    EXPECT_EQ(Form1->MapElement->ImageName(), "2_el");
    EXPECT_EQ(CountNamed("Element"), 1);

    Frame(20);
    EXPECT_EQ(Board[0][0].Shrinking, 0);
    Frame();
    EXPECT_EQ(Board[0][0].Shrinking, 1);
    EXPECT_EQ(Board[7][7].Shrinking, 1);
    EXPECT_EQ(Board[7][7].Growing, 0);
    Frame(49);
    EXPECT_FALSE(BoardPanel->SlideOut);
    Frame();
    EXPECT_TRUE(BoardPanel->SlideOut);

    Frame(99);
    EXPECT_FALSE(Shown("scr_stagecomplete"));
    ASSERT_TRUE(LevelTargetSprite.Alive());
    LevelTargetSprite->ScaleX = LevelTargetSprite->ScaleY = 0.5f;
    Frame();
    EXPECT_TRUE(Shown("scr_stagecomplete"));
    EXPECT_FALSE(Shown("b_stagecomplete_next"));
    EXPECT_EQ(Text("sc_score"), "0");
    EXPECT_EQ(LevelTargetSprite->ScaleX, 1.0f);
    EXPECT_EQ(LevelTargetSprite->ScaleY, 1.0f);
    EXPECT_TRUE(LevelTargetSprite->Flying);
    EXPECT_TRUE(LevelTargetSprite->DoAnimate);
    EXPECT_FALSE(LevelTargetSprite->ToMap);
    EXPECT_EQ(LevelTargetSprite->TargetX, 295);
    EXPECT_EQ(LevelTargetSprite->TargetY, 283);
    EXPECT_FALSE(LevelTargetSprite->HasTrail); // no particle manager here

    // F 171 .. 329: the label stays at 0; from 330 it counts, 105 frames for 150.
    Frame(159);
    EXPECT_EQ(Text("sc_score"), "0");
    Frame();
    EXPECT_EQ(Text("sc_score"), "10");
    Frame(104);
    EXPECT_EQ(Text("sc_score"), "150");
    EXPECT_EQ(Level().TimeLeft, 7);
    // Then one second per frame, and the next button in the frame the bonus ends.
    Release(13);
    Frame(7);
    EXPECT_EQ(GameState, gsStageComplete);
    EXPECT_EQ(Text("sc_score"), "157");
    EXPECT_EQ(Level().TimeLeft, 0);
    EXPECT_FALSE(Shown("b_stagecomplete_next"));
    EXPECT_FALSE(LevelTargetSprite->ToMap);
    Frame();
    EXPECT_TRUE(Shown("b_stagecomplete_next"));
    EXPECT_TRUE(LevelTargetSprite->ToMap);
    EXPECT_EQ(LevelTargetSprite->TargetX, 40);
    EXPECT_EQ(LevelTargetSprite->TargetY, 530);
    EXPECT_EQ(Form1->GetScore(), 150); // stored only when the screen is left

    // The counter stops at the score + 430.
    Frame(200);
    EXPECT_EQ(Form1->FrameCount, 580);
    EXPECT_EQ(GameState, gsStageComplete);
}

TEST_F(StageCompleteTest, EnterActsOnlyOnceTheTimeBonusIsInAndStoresTheCountedScore)
{
    // Renders until Enter, released before every frame, is taken: the count starts at frame
    // 330, the seconds move in after frame 390 once it is done.
    struct Case {
        int32_t score;
        int32_t seconds;
        int renders;
    };
    for (const Case c : { Case { 150, 7, 443 }, Case { 40, 0, 392 }, Case { 0, 12, 404 },
             Case { 0, 0, 392 } }) {
        WinLevel(2, c.score, c.seconds);
        int renders = 0;
        while (GameState == gsStageComplete && renders < 2000) {
            Release(13);
            Frame();
            ++renders;
        }
        EXPECT_EQ(renders, c.renders) << c.score << " + " << c.seconds;
        // The Enter released in the frame that ended the bonus was taken.
        EXPECT_EQ(GameState, gsLevel) << c.score << " + " << c.seconds;
        EXPECT_EQ(CurrentLevel, 3);
        EXPECT_EQ(Form1->GetScore(), c.score + c.seconds);
        EXPECT_FALSE(Shown("scr_stagecomplete"));
        EXPECT_FALSE(Shown("b_stagecomplete_next"));
        EXPECT_EQ(CountNamed("Element"), 1); // the new level's, not the old screen's
    }
}

TEST_F(StageCompleteTest, NextLeadsToTheLevelTheStoryOrTheFinalScreen)
{
    struct Case {
        int level;
        TGameState next;
        int nextLevel;
        bool monsterKept;
    };
    const Case cases[] = {
        { 2, gsLevel, 3, true },
        { 4, gsSpeech, 5, false },
        { 8, gsSpeech, 9, false },
        { 12, gsSpeech, 13, false },
        { 14, gsLevel, 15, true },
        { 16, gsFinal, 16, false },
    };
    for (const Case& c : cases) {
        // The stage's monster comes with its first level.
        StartLevel((c.level - 1) / 4 * 4 + 1);
        if (GameState == gsHowToPlay)
            b_howtoplay_startClick();
        WinLevel(c.level, 33, 0);
        Frame(500);
        ASSERT_TRUE(Shown("b_stagecomplete_next"));
        Sounds.clear();
        b_stagecomplete_nextClick();
        EXPECT_EQ(GameState, c.next) << "after level " << c.level;
        EXPECT_EQ(CurrentLevel, c.nextLevel);
        EXPECT_EQ(SoundCount("check"), 0);
        EXPECT_EQ(CountNamed("Piece"), 0);
        if (c.next != gsFinal) {
            EXPECT_EQ(Monster.Alive(), c.monsterKept) << "after level " << c.level;
            EXPECT_EQ(CountNamed("Eye") - 2 * Hero.Alive(), c.monsterKept ? 2 : 0);
        }
        EXPECT_EQ(Form1->GetScore(), 33);
        // Start every case from a clean engine.
        LeaveScreen(GameState);
        for (int i = 0; i < Game().Count(); ++i)
            Game().Items(i)->Dead();
        Game().Dead();
    }
}

} // namespace
} // namespace vosk::test
