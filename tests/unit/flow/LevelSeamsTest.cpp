#include "FlowFixture.h"

#include <functional>

namespace vosk::test {
namespace {

// What must not leak from one moment of a level into the next: a swap into the next level,
// the clock past a win or into the next game, a screen opened over how-to-play, the mix form
// back in the last seconds.
class LevelSeamsTest : public FlowTest {
protected:
    // The pieces of the filled board grown to full size (the fixture's frames move no sprite).
    void GrowPieces()
    {
        for (int i = 0; i < 30; ++i)
            Game().Move(0.001);
        ASSERT_FALSE(Game().IsBusy());
    }

    // A mouse-up over a cell as the pieces saw the pointer: only that cell hovered.
    void ClickCell(int x, int y)
    {
        for (auto& column : Board)
            for (TBoardCell& cell : column)
                cell.Hovered = 0;
        Board[x][y].Hovered = 1;
        const TPoint2 p = TGameEngine::CellToScreen(x, y);
        Form().FormMouseUp(TMouseButton::mbLeft, 0, int(p.X) + 22, int(p.Y) + 22);
    }

    int DeadPieces()
    {
        int n = 0;
        for (int i = 0; i < Game().Count(); ++i)
            n += Game().Items(i)->Name == "Piece" && Game().Items(i)->IsDead();
        return n;
    }
};

TEST_F(LevelSeamsTest, EveryWayIntoALevelStartsWithoutTheLastSwapAndWithTheClockOff)
{
    struct TWayIn {
        const char* Name;
        std::function<void()> Enter;
    };
    const TWayIn ways[] = {
        { "stage complete's next button", [] { GameState = gsStageComplete; b_stagecomplete_nextClick(); } },
        { "the story panel's skip button", [this] {
             // As after a finished game: the last level's pieces are gone.
             for (int i = 0; i < Game().Count(); ++i)
                 if (Game().Items(i)->Name == "Piece")
                     Game().Items(i)->Dead();
             Game().Dead();
             GameState = gsSpeech;
             b_SpeechPanel_SkipClick();
         } },
    };
    for (const TWayIn& way : ways) {
        SCOPED_TRACE(way.Name);
        StartLevel(2);
        // A swap made in the wait after the win, its pieces arrived, a piece selected after it.
        TGameEngine& g = Game();
        g.SwapArrived = 2;
        g.SavedKind = 7;
        g.SavedBonus = 3;
        g.SelectState = 2;
        g.ClickedX = 1;
        g.ClickedY = 5;
        g.SelectedX = 0;
        g.SelectedY = 5;
        g.ClickedDir = mdLeft;
        g.SelectedDir = mdRight;
        g.SwapDir = mdLeft;
        g.SkipFailCheck = 1;
        Board[2][2].Selected = 1;
        Board[4][4].Hovered = 1;
        ASSERT_TRUE(Form().Timer1.Enabled());

        way.Enter();
        ASSERT_EQ(GameState, gsLevel);
        const std::pair<const char*, int> fields[] = { { "SwapArrived", g.SwapArrived },
            { "SavedKind", g.SavedKind }, { "SavedBonus", g.SavedBonus }, { "SelectState", g.SelectState },
            { "ClickedX", g.ClickedX }, { "ClickedY", g.ClickedY }, { "SelectedX", g.SelectedX },
            { "SelectedY", g.SelectedY }, { "ClickedDir", g.ClickedDir }, { "SelectedDir", g.SelectedDir },
            { "SwapDir", g.SwapDir }, { "SkipFailCheck", g.SkipFailCheck },
            { "Board[2][2].Selected", Board[2][2].Selected }, { "Board[4][4].Hovered", Board[4][4].Hovered } };
        for (auto [name, value] : fields)
            EXPECT_EQ(value, 0) << name;
        EXPECT_FALSE(Form().Timer1.Enabled()) << "the clock starts with the board";

        // The new board fills and lies still: no old swap is checked on it.
        BoardPanel->SlideIn = false;
        if (Monster.Alive())
            Monster->SlideIn = false;
        Sounds.clear();
        Frame(81);
        ASSERT_EQ(Form1->FrameCount, 81);
        EXPECT_TRUE(Form().Timer1.Enabled());
        Frame(5);
        EXPECT_EQ(SoundCount("exchangefail"), 0);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(Board[x][y].MoveDir, mdNone) << x << ", " << y;
        TearDown();
        SetUp();
    }
}

TEST_F(LevelSeamsTest, TheQuitQuestionsYesStopsTheClock)
{
    StartLevel(2);
    ASSERT_TRUE(Form().Timer1.Enabled());
    Release(27);
    Frame();
    b_exitmm_yesClick();
    EXPECT_FALSE(Form().Timer1.Enabled());
}

TEST_F(LevelSeamsTest, TheMixFormTheClockTookAwayStaysAwayAfterEveryScreenOverTheLevel)
{
    struct TOverlay {
        const char* Name;
        std::function<void()> OpenAndReturn;
    };
    const TOverlay overlays[] = {
        { "pause", [this] { Release(80); Frame(); Release(112); Frame(); } },
        { "quit question, no", [this] { Release(27); Frame(); b_exitmm_noClick(); } },
        { "quit question, Esc", [this] { Release(27); Frame(); Release(27); Frame(); } },
        { "how-to-play", [] { EnterScreen(gsHowToPlay); b_howtoplay_startClick(); } },
    };
    StartLevel(2);
    GrowPieces();
    Level().TimeLeft = 4;
    Form().Timer1Timer();
    ASSERT_EQ(Level().TimeLeft, 3);
    ASSERT_FALSE(Shown("scr_LevelMix"));
    for (const TOverlay& overlay : overlays) {
        overlay.OpenAndReturn();
        ASSERT_EQ(GameState, gsLevel) << overlay.Name;
        EXPECT_FALSE(Shown("scr_LevelMix")) << overlay.Name;
    }
    Level().TimeLeft = 1;
    b_MixClick();
    EXPECT_EQ(DeadPieces(), 0) << "no mix in the last seconds";
}

TEST_F(LevelSeamsTest, TheLineThatClearsTheLastLayerTakesTheBoardTheClockAndTheMixOutOfPlay)
{
    StartLevel(2);
    GrowPieces();
    // Only the layer under (2,2) is left, and a column line of a kind of its own runs through it.
    for (auto& column : Board)
        for (TBoardCell& cell : column)
            cell.HasLayer = 0;
    Board[2][2].HasLayer = 1;
    Level().LayersCleared = uint8_t(Level().LayersTotal - 1);
    for (int y = 1; y <= 3; ++y)
        Board[2][y].Kind = 15;
    Game().CheckLinesRequest = 1;
    Game().SkipFailCheck = 1;
    const int32_t timeLeft = Level().TimeLeft;
    Frame();
    ASSERT_EQ(Level().LayersCleared, Level().LayersTotal);
    EXPECT_EQ(Game().LevelDone, 0) << "the fall comes first";
    EXPECT_FALSE(Form().Timer1.Enabled());
    EXPECT_FALSE(Shown("scr_LevelMix"));

    // The piece above the line lands; before the refill finds the win the board is still, and
    // a click there selects nothing.
    for (int i = 0; i < 60 && Game().IsBusy(); ++i)
        Game().Move(0.001);
    ASSERT_FALSE(Game().IsBusy());
    ClickCell(5, 5);
    EXPECT_EQ(Board[5][5].Selected, 0);
    Frame();
    ASSERT_EQ(Game().LevelDone, 1);

    // In the wait for stage complete: no selection, no swap, no mix, and the mix form stays
    // away whichever screen was laid over the level.
    ClickCell(5, 5);
    ClickCell(5, 6);
    EXPECT_EQ(Board[5][5].Selected, 0);
    EXPECT_EQ(Board[5][6].MoveDir, mdNone);
    const int livePieces = CountNamed("Piece");
    b_MixClick();
    EXPECT_EQ(DeadPieces(), 0);
    EXPECT_EQ(CountNamed("Piece"), livePieces);
    EXPECT_EQ(Game().LevelDone, 1);
    Release(80);
    Frame();
    ASSERT_EQ(GameState, gsPause);
    Release(80);
    Frame();
    ASSERT_EQ(GameState, gsLevel);
    EXPECT_FALSE(Shown("scr_LevelMix"));
    Release(27);
    Frame();
    b_exitmm_noClick();
    ASSERT_EQ(GameState, gsLevel);
    EXPECT_FALSE(Shown("scr_LevelMix"));

    Frame(118);
    EXPECT_EQ(GameState, gsLevel);
    Frame();
    EXPECT_EQ(GameState, gsStageComplete);
    EXPECT_EQ(Level().TimeLeft, timeLeft);
}

TEST_F(LevelSeamsTest, KeysReleasedAsTheFirstLevelsBoardFillsOpenNothingOverHowToPlay)
{
    for (uint8_t key : { uint8_t(27), uint8_t(80), uint8_t(112) }) {
        SCOPED_TRACE(int(key));
        CurrentLevel = 1;
        Hero = &TVosk::Create(Game());
        GameState = gsSpeech;
        EnterLevel();
        BoardPanel->SlideIn = false;
        Monster->SlideIn = false;
        Frame(80);
        Sounds.clear();
        Release(key);
        Frame();
        EXPECT_EQ(GameState, gsHowToPlay);
        EXPECT_TRUE(Shown("scr_howtoplay"));
        EXPECT_FALSE(Shown("scr_exittomm"));
        EXPECT_EQ(SoundCount("check"), 0);
        Release(27);
        Frame();
        EXPECT_EQ(GameState, gsLevel);
        EXPECT_FALSE(Shown("scr_howtoplay"));
        EXPECT_TRUE(Shown("scr_LevelMix"));
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace vosk::test
