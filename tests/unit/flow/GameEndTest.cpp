/*
 * Plays the ways a game ends, a level lost on time and the final screen after the last level,
 * through your score to the question that records the score. TimeOut brings a running level to the
 * first moment of game over, and ReachQuestion builds on it to get to the question. Frame counts
 * drive everything, so the expected numbers depend on rendering exactly as many frames as each
 * screen lasts. Screens act on the globals set up by the fixture, so score, level and difficulty
 * must be set before the screen that reads them is entered.
 */
#include "FlowFixture.h"

#include "board/TElement.h"
#include "board/TLayer.h"
#include "profiles/OnlineScores.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"
#include "profiles/Settings.h"

namespace vosk::test {
namespace {

class GameEndTest : public FlowTest {
protected:
    // A running level whose clock has just run out: the level's next frame enters game over.
    void TimeOut(int level, int32_t score)
    {
        // On level 1 this ends with how-to-play open over the level, so it has to be closed before
        // a level frame can run.
        StartLevel(level);
        if (GameState == gsHowToPlay)
            b_howtoplay_startClick();
        Form1->SetScore(score);
        Level().TimeLeft = 0;
        Game().TimeOut = 1;
        // Drops the sounds of starting the level, so later counts cover only what entering game
        // over plays.
        Sounds.clear();
        Frame();
        ASSERT_EQ(GameState, gsGameOver);
    }
};

TEST_F(GameEndTest, GameOverClearsTheLevelThenShowsItsFormAndYourScoreOnTime)
{
    // Level 5 is the first of its stage and so brings the monster that the checks below need;
    // level 3, for one, would start without it here.
    TimeOut(5, 90);
    EXPECT_EQ(SoundCount("gameover"), 1);
    EXPECT_FALSE(Form1->Timer1.Enabled());
    EXPECT_FALSE(Shown("scr_LevelMix"));
    EXPECT_FALSE(Shown("scr_gameover"));
    // One cell stands for the whole board: its piece is told to shrink away as soon as game over
    // is entered.
    EXPECT_EQ(Board[2][3].Shrinking, 1);
    EXPECT_EQ(Board[2][3].Growing, 0);
    EXPECT_EQ(CountNamed("Layer"), 0);
    EXPECT_FALSE(LevelTargetSprite.Alive());
    EXPECT_FALSE(UpPanel.Alive());
    ASSERT_TRUE(Hero.Alive() && Monster.Alive() && BoardPanel.Alive());
    EXPECT_TRUE(Hero->SlideOut);
    EXPECT_TRUE(Monster->SlideOut);
    // The board panel stays while the pieces shrink; it leaves together with the form's appearance
    // on the 101st frame.
    EXPECT_FALSE(BoardPanel->SlideOut);
    EXPECT_EQ(CountNamed("Element"), 1); // the level is not left

    // No key shortens it.
    Release(13);
    Release(27);
    Frame(100);
    EXPECT_FALSE(Shown("scr_gameover"));
    EXPECT_FALSE(BoardPanel->SlideOut);
    Frame();
    EXPECT_TRUE(Shown("scr_gameover"));
    EXPECT_TRUE(BoardPanel->SlideOut);
    // Game over lasts 220 frames in all: 100 before the form, 1 that shows it, 118 more and the
    // one that moves on. The other tests skip the screen with Frame(220).
    Frame(118);
    EXPECT_EQ(GameState, gsGameOver);
    Frame();
    EXPECT_EQ(GameState, gsYourScore);
    EXPECT_FALSE(Shown("scr_gameover"));
    EXPECT_TRUE(Shown("scr_yourscoreis"));
    EXPECT_EQ(CountNamed("Element"), 0);
}

// The count goes up in steps that shrink near the goal. For 150 it takes 5 steps of 10 up to 50,
// then 100 steps of 1, so 105 frames, from 41 to 145.
TEST_F(GameEndTest, YourScoreCountsFromFrame41AndTakesEnterFromFrame101)
{
    TimeOut(2, 150);
    Frame(220);
    ASSERT_EQ(GameState, gsYourScore);
    EXPECT_EQ(Text("yourscore"), "0");
    EXPECT_FALSE(Shown("b_yourscore_next"));
    // These renders are frames 0 to 40, so the next one is frame 41, which makes the first step.
    Frame(41);
    EXPECT_EQ(Text("yourscore"), "0");
    Frame();
    EXPECT_EQ(Text("yourscore"), "10");
    for (int f = 42; f <= 100; ++f) {
        // Released anew before each frame, because Frame clears the key flags after every render.
        Release(13);
        Frame();
        ASSERT_EQ(GameState, gsYourScore) << "Enter taken on frame " << f;
    }
    Frame(60); // frames 101 to 160: the count ends at 145, the button comes at 151
    EXPECT_EQ(Text("yourscore"), "150");
    EXPECT_TRUE(Shown("b_yourscore_next"));
    // 160 frames have run and 200 more would make 360, but the frame counter stops at 300.
    Frame(200);
    EXPECT_EQ(Form1->FrameCount, 300); // the score + 150
    EXPECT_EQ(Text("yourscore"), "150");
    ASSERT_TRUE(DownPanel.Alive());
    EXPECT_TRUE(DownPanel->SlideOut);
    Sounds.clear();
    Release(13);
    Frame();
    EXPECT_EQ(GameState, gsCountry);
    EXPECT_EQ(SoundCount("check"), 1);
    EXPECT_FALSE(Shown("scr_yourscoreis"));
    EXPECT_FALSE(DownPanel.Alive());
    EXPECT_EQ(Form1->GetScore(), 150);
}

TEST_F(GameEndTest, YourScoreWithNoScoreShowsTheButtonAtOnceButEnterWaits)
{
    TimeOut(2, 0);
    Frame(220);
    ASSERT_EQ(GameState, gsYourScore);
    Frame();
    EXPECT_TRUE(Shown("b_yourscore_next"));
    // This Enter is seen by the next frame alone and then cleared. It is not remembered until
    // frame 101, so a new one is needed below.
    Release(13);
    Frame(100);
    EXPECT_EQ(GameState, gsYourScore);
    EXPECT_EQ(Form1->FrameCount, 101);
    // 101 and 100 would make 201, but with no score the counter stops at 0 + 150.
    Frame(100);
    EXPECT_EQ(Form1->FrameCount, 150);
    Release(13);
    Frame();
    EXPECT_EQ(GameState, gsCountry);
}

// The label only displays the count; the stored score must survive leaving early. Frames 41 to 100
// make 60 steps: 40 of 100 up to 4000, then 20 of 10, so the label has reached about 4200 of 5000
// when the button is clicked.
TEST_F(GameEndTest, YourScoreEnterWhileCountingLeavesTheStoredScore)
{
    TimeOut(2, 5000);
    Frame(220 + 101);
    ASSERT_EQ(GameState, gsYourScore);
    EXPECT_NE(Text("yourscore"), "5000");
    b_yourscore_nextClick();
    EXPECT_EQ(GameState, gsCountry);
    EXPECT_EQ(Form1->GetScore(), 5000);
}

TEST_F(GameEndTest, FinalScreenClearsTheFiguresAndShowsYourScoreAfter400Frames)
{
    StartLevel(13);
    Form1->SetScore(777);
    Level().TimeLeft = 0;
    // As the stage-complete screen leaves it after level 16: pieces, panels, figures.
    CurrentLevel = 16;
    // Set by hand to stand in for a played stage-complete screen, whose full run is not needed
    // here.
    GameState = gsStageComplete;
    EnterScreen(gsFinal);
    EXPECT_EQ(GameState, gsFinal);
    EXPECT_TRUE(Form1->ShowEndGame);
    EXPECT_FALSE(Shown("scr_LevelMix"));
    EXPECT_FALSE(Hero.Alive());
    EXPECT_FALSE(Monster.Alive());
    EXPECT_FALSE(BoardPanel.Alive() || UpPanel.Alive() || DownPanel.Alive());
    EXPECT_FALSE(LevelTargetSprite.Alive());
    // Counted by name as well, so that the eyes, pupils and mouth are known to go with the figures
    // they belong to.
    for (const char* name : { "Piece", "Eye", "Mouth", "VoskPupil", "Vosk", "Monster" })
        EXPECT_EQ(CountNamed(name), 0) << name;
    // Enter does not cut the final screen short: the 399 frames that follow still end on it, and
    // the 400th leaves.
    Release(13);
    Frame(399);
    EXPECT_EQ(GameState, gsFinal);
    Frame();
    EXPECT_EQ(GameState, gsYourScore);
    EXPECT_EQ(CountNamed("Element"), 0);
    // The lower panel is gone already; leaving finds nothing to remove.
    Frame(200);
    b_yourscore_nextClick();
    EXPECT_EQ(GameState, gsCountry);
    EXPECT_TRUE(Form1->ShowEndGame);
}

class SendScoreTest : public GameEndTest {
protected:
    // Live sprites other than the cursor and the background (the menu brings its own).
    int GameSprites() { return LiveSprites() - CountNamed("cursor") - CountNamed("Cosmos"); }

    void SetUp() override
    {
        GameEndTest::SetUp();
        ResetHighScores();
        PlayerName = "Ola";
        // Difficulty 1 files scores under index 2 of the Name and Score columns, and shows up as
        // ScoreTableView 1.
        Difficulty = 1;
    }

    // A game lost on time, walked through your score and straight into the question.
    void ReachQuestion(int32_t score)
    {
        TimeOut(3, score);
        Frame(220);
        // Skips the country screen by setting the state directly, so the question is entered
        // without its input.
        GameState = gsCountry;
        EnterScreen(gsSendScore);
        ASSERT_EQ(GameState, gsSendScore);
        ASSERT_TRUE(Shown("scr_sendscore"));
        Sounds.clear();
    }
};

TEST_F(SendScoreTest, EscRecordsTheScoreAndClearsTheGame)
{
    struct Case {
        int32_t score;
        TGameState next;
        int row; // where the score went in, 0 for nowhere
    };
    // 1000 takes the first row of the reset table, 100 still gets the last one, and 99 gets none
    // and goes to the main menu instead of the table.
    const Case cases[] = { { 1000, gsHighScore, 1 }, { 100, gsHighScore, 10 }, { 99, gsMainMenu, 0 } };
    for (const Case& c : cases) {
        ResetHighScores();
        // Starts from a view other than the expected 1, so the check below proves that recording
        // switched it.
        ScoreTableView = 0;
        ReachQuestion(c.score);
        Release(27);
        Frame();
        EXPECT_EQ(GameState, c.next) << c.score;
        EXPECT_EQ(SoundCount("check"), 1);
        EXPECT_FALSE(Shown("scr_sendscore"));
        EXPECT_FALSE(Shown("scr_LevelMix"));
        EXPECT_EQ(GameSprites(), 0) << "only the cursor and the background may stay";
        // Count includes dead sprites still held by the engine, so equality means none is left
        // waiting to be freed.
        EXPECT_EQ(Game().Count(), LiveSprites()) << "the killed sprites are freed at once";
        if (c.row) {
            EXPECT_EQ(ScoreTableView, 1);
            EXPECT_EQ(HighScores[c.row].Name[2], "Ola");
            EXPECT_EQ(HighScores[c.row].Score[2], std::to_string(c.score));
            // The neighbouring column keeps its default name, so the score went in under one
            // difficulty only.
            EXPECT_EQ(HighScores[c.row].Name[1], "Anonymous");
        } else {
            EXPECT_EQ(ScoreTableView, 0);
            for (int i = 1; i <= 10; ++i)
                EXPECT_NE(HighScores[i].Name[2], "Ola");
        }
        // The next case plays a new game on the same form, so the screen reached here must be
        // closed first.
        LeaveScreen(GameState);
    }
}

TEST_F(SendScoreTest, TheCursorAndTheBackgroundSurviveTheClearUp)
{
    ReachQuestion(10);
    // Plain sprites with nothing but the name set, which shows that the clear-up spares them by
    // name and not by type.
    TSprite& cursorLike = Game().Spawn<TSprite>();
    cursorLike.Name = "cursor";
    TSprite& backgroundLike = Game().Spawn<TSprite>();
    backgroundLike.Name = "Cosmos";
    // References that can tell whether the sprite is still alive; a raw pointer could not be asked
    // once its sprite was freed.
    const SpriteRef<TSprite> cursor(&cursorLike), background(&backgroundLike);
    b_sendscore_noClick();
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_EQ(GameSprites(), 0);
    EXPECT_TRUE(cursor.Alive());
    EXPECT_TRUE(background.Alive());
    // A second answer from a stale click changes nothing.
    Sounds.clear();
    b_sendscore_noClick();
    EXPECT_EQ(SoundCount("check"), 0);
    EXPECT_EQ(GameState, gsMainMenu);
}

TEST_F(SendScoreTest, YesRecordsAndShowsTheTableBeforeTheFailedSubmissionSaysSo)
{
    // A closed loopback port: the version query fails at once and never leaves the machine.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // PortalSettings gives access to settings that outlive this test, so they are copied here and
    // put back after the click.
    const TPortalSettings saved = PortalSettings();
    PortalSettings().Host = "127.0.0.1:1";
    ReachQuestion(950);
    // The failure message is looked for on stderr, so the capture spans just the click.
    testing::internal::CaptureStderr();
    b_sendscore_yesClick();
    const std::string said = testing::internal::GetCapturedStderr();
    PortalSettings() = saved;
    EXPECT_EQ(GameState, gsHighScore);
    EXPECT_EQ(HighScores[2].Name[2], "Ola");
    EXPECT_EQ(HighScores[2].Score[2], "950");
    EXPECT_EQ(SoundCount("check"), 1);
    EXPECT_NE(said.find(ConnectFailedText), std::string::npos) << said;
}

} // namespace
} // namespace vosk::test
