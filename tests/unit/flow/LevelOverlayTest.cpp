/*
 * Checks the screens that open over a running level, which are pause, the quit question and
 * how-to-play, and how each gives the level back. StartLevel runs the level to frame 81, where the
 * count rests until the level is won, so a return to 81 means that play goes on from where it was.
 * Key tests release a key and render one frame; button tests call the click handler directly,
 * which changes the screen without a frame.
 */
#include "FlowFixture.h"

namespace vosk::test {
namespace {

class LevelOverlayTest : public FlowTest {};

TEST_F(LevelOverlayTest, PauseEndsOnPOrF1OnlyAndLeavesTheLevelAsItWas)
{
    // 80 is P and 112 is F1. The second pass starts the level again on the same form.
    for (uint8_t resume : { uint8_t(80), uint8_t(112) }) {
        StartLevel(2);
        const int32_t timeLeft = Level().TimeLeft;
        Release(80);
        Frame();
        ASSERT_EQ(GameState, gsPause);
        EXPECT_FALSE(Shown("scr_LevelMix"));
        Sounds.clear();
        Release(27);
        // Called by hand, as a tick of the clock during the pause would do; the time left must not
        // change.
        Form1->Timer1Timer(); // the clock counts only in level play
        Frame(30);
        EXPECT_EQ(GameState, gsPause);
        EXPECT_EQ(Level().TimeLeft, timeLeft);
        Release(resume);
        Frame();
        EXPECT_EQ(GameState, gsLevel) << "key " << int(resume);
        EXPECT_TRUE(Shown("scr_LevelMix"));
        EXPECT_EQ(Form1->FrameCount, 81);
        EXPECT_EQ(SoundCount("check"), 1);
    }
}

TEST_F(LevelOverlayTest, QuitQuestionNoAndEscReturnToTheRunningLevel)
{
    StartLevel(3);
    for (bool byButton : { true, false }) {
        Release(27);
        Frame();
        ASSERT_EQ(GameState, gsExitToMenu);
        EXPECT_TRUE(Shown("scr_exittomm"));
        EXPECT_FALSE(Shown("scr_LevelMix"));
        Frame(5);
        Sounds.clear();
        if (byButton)
            b_exitmm_noClick();
        else
            Release(27);
        // After the button this is already a level frame, while after Esc it is the frame that
        // reads the key. Frame then clears the key, so the same Esc cannot open the question
        // again.
        Frame();
        EXPECT_EQ(GameState, gsLevel);
        EXPECT_EQ(Form1->FrameCount, 81);
        EXPECT_FALSE(Shown("scr_exittomm"));
        EXPECT_TRUE(Shown("scr_LevelMix"));
        EXPECT_EQ(SoundCount("check"), 1);
        // One piece for each cell of the 8 by 8 board: the question neither removed nor refilled
        // them.
        EXPECT_EQ(CountNamed("Piece"), 64);
    }
}

TEST_F(LevelOverlayTest, NoAnswerDuringTheWaitAfterAWinRestartsTheWait)
{
    StartLevel(3);
    // The win sets the frame count going again: 81 + 50 = 131.
    Game().LevelDone = 1;
    Frame(50);
    ASSERT_EQ(Form1->FrameCount, 131);
    EnterScreen(gsExitToMenu);
    b_exitmm_noClick();
    EXPECT_EQ(Form1->FrameCount, 81);
    // The full wait is 119 frames, 118 here and one below. Had it gone on from 131, only 69 would
    // have been left.
    Frame(118);
    EXPECT_EQ(GameState, gsLevel);
    Frame();
    EXPECT_EQ(GameState, gsStageComplete);
}

TEST_F(LevelOverlayTest, NoAnswerDuringTheIntroLetsTheIntroFillTheBoard)
{
    // A close request can ask the question before the board is filled.
    CurrentLevel = 3;
    // StartLevel would run the whole intro, so the level is entered by hand with just the hero in
    // place.
    Hero = &TVosk::Create(Game());
    GameState = gsSpeech;
    EnterLevel();
    Frame(30);
    EnterScreen(gsExitToMenu);
    b_exitmm_noClick();
    EXPECT_EQ(GameState, gsLevel);
    EXPECT_EQ(Form1->FrameCount, 30);
    // Sprites do not move by themselves here, so the panel's slide is ended by hand, as StartLevel
    // does.
    BoardPanel->SlideIn = false;
    // 30 + 51 = 81: the intro goes on from the frame it was interrupted at and fills the board,
    // where a jump to 81 would have skipped that.
    Frame(51);
    EXPECT_EQ(CountNamed("Piece"), 64);
    EXPECT_EQ(Form1->FrameCount, 81);
}

TEST_F(LevelOverlayTest, YesAnswerWindsTheLevelDownAndShowsYourScoreOnThe100thFrame)
{
    // Level 5 opens a stage and so has its own monster, whose slide out is checked below.
    StartLevel(5);
    Form1->SetScore(420);
    Release(27);
    Frame();
    Sounds.clear();
    b_exitmm_yesClick();
    EXPECT_EQ(SoundCount("check"), 1);
    EXPECT_TRUE(Form1->Quitting);
    EXPECT_EQ(Level().TimeLeft, 0);
    EXPECT_EQ(CountNamed("Piece"), 0);
    EXPECT_EQ(CountNamed("LevelTarget"), 0);
    EXPECT_EQ(CountNamed("Layer"), 0);
    EXPECT_EQ(CountNamed("Element"), 0);
    EXPECT_FALSE(UpPanel.Alive());
    ASSERT_TRUE(Hero.Alive() && Monster.Alive() && BoardPanel.Alive() && DownPanel.Alive());
    EXPECT_TRUE(Hero->SlideOut);
    EXPECT_TRUE(Monster->SlideOut);
    EXPECT_TRUE(BoardPanel->SlideOut);
    // The eye and mouth are sprites of their own and must stay while the monster slides out, or it
    // would leave without its face.
    EXPECT_TRUE(Monster->Eye1.Alive());
    EXPECT_TRUE(Monster->Mouth.Alive());
    // The click leaves the form up; the next frame hides it.
    EXPECT_TRUE(Shown("scr_exittomm"));

    Frame();
    EXPECT_FALSE(Shown("scr_exittomm"));
    Release(27); // no longer the no answer
    // With the frame before, 98 frames have run. Two more follow, and the second of them, the
    // 100th, opens your score.
    Frame(97);
    EXPECT_EQ(GameState, gsExitToMenu);
    EXPECT_EQ(Form1->FrameCount, 98);
    b_exitmm_noClick(); // nor is the button, once answered
    EXPECT_EQ(GameState, gsExitToMenu);
    Frame();
    EXPECT_EQ(GameState, gsExitToMenu);
    Frame();
    EXPECT_EQ(GameState, gsYourScore);
    EXPECT_TRUE(Shown("scr_yourscoreis"));
    EXPECT_EQ(Form1->GetScore(), 420);
}

TEST_F(LevelOverlayTest, HowToPlayPagesAndItsWaysBack)
{
    StartLevel(1);
    ASSERT_EQ(GameState, gsHowToPlay);
    EXPECT_EQ(Form1->HowToPlayPage, 0);
    EXPECT_TRUE(Shown("scr_howtoplay"));
    EXPECT_FALSE(Shown("scr_LevelMix"));
    // Visibility of the next and previous buttons, in that order: (true, false) is the first page,
    // (false, true) the second.
    auto pageButtons = [&] { return std::make_pair(Shown("b_howtoplay_next"), Shown("b_howtoplay_previous")); };
    EXPECT_EQ(pageButtons(), std::make_pair(true, false));

    b_howtoplay_previousClick(); // nothing before the first page
    EXPECT_EQ(Form1->HowToPlayPage, 0);
    EXPECT_EQ(pageButtons(), std::make_pair(true, false));
    b_howtoplay_nextClick();
    EXPECT_EQ(Form1->HowToPlayPage, 1);
    EXPECT_EQ(pageButtons(), std::make_pair(false, true));
    b_howtoplay_nextClick(); // nothing after the second
    EXPECT_EQ(Form1->HowToPlayPage, 1);
    EXPECT_EQ(pageButtons(), std::make_pair(false, true));
    b_howtoplay_previousClick();
    EXPECT_EQ(Form1->HowToPlayPage, 0);
    EXPECT_EQ(pageButtons(), std::make_pair(true, false));
    // Sounds has not been cleared since the test began, so neither starting the level nor turning
    // pages played this one.
    EXPECT_EQ(SoundCount("check"), 0);

    const int32_t timeLeft = Level().TimeLeft;
    Form1->Timer1Timer();
    EXPECT_EQ(Level().TimeLeft, timeLeft);
    Release(27);
    Frame();
    EXPECT_EQ(GameState, gsLevel);
    EXPECT_FALSE(Shown("scr_howtoplay"));
    EXPECT_TRUE(Shown("scr_LevelMix"));
    EXPECT_EQ(Form1->FrameCount, 81);

    // The second visit starts on the first page again.
    EnterScreen(gsHowToPlay);
    // Leaves from the second page, so that finding page 0 on the next visit proves a reset.
    b_howtoplay_nextClick();
    b_howtoplay_startClick();
    EXPECT_EQ(GameState, gsLevel);
    EnterScreen(gsHowToPlay);
    EXPECT_EQ(Form1->HowToPlayPage, 0);
    EXPECT_EQ(pageButtons(), std::make_pair(true, false));
}

} // namespace
} // namespace vosk::test
