/*
 * Covers how lines are found, removed and scored, first by calling CheckLines on painted boards
 * and then by playing a swap through the moving sprites. CheckLines acts only while
 * CheckLinesRequest is set, and SkipFailCheck keeps a check without a result from counting as a
 * failed swap. The swap tests set neither flag: both pieces travel, SwapArrived reaches 2, and the
 * next tick makes the check, which either removes the line or sends the pieces back.
 */
#include "BoardFixture.h"

namespace vosk::test {
namespace {

struct TLineCase {
    const char* Name;
    // The place in the list is y and the place in the string is x. A dot, or a row that is short
    // or absent, leaves the quiet board's piece; an x marks a removed cell.
    std::vector<std::string> Rows;
    int Removed; // cells removed by the check
    int Score;
};

class LinesTest : public BoardTest, public testing::WithParamInterface<TLineCase> { };

TEST_P(LinesTest, RemovesEveryRunOnceAndScoresThreePerCell)
{
    const TLineCase& c = GetParam();
    QuietBoard();
    Paint(c.Rows);
    // Boards painted with x hold removed cells from the start, so only the difference tells what
    // the check did.
    const int before = RemovedCells();
    Game().CheckLinesRequest = 1;
    Game().SkipFailCheck = 1;
    EXPECT_EQ(Game().CheckLines(), c.Removed > 0);
    EXPECT_EQ(RemovedCells() - before, c.Removed);
    EXPECT_EQ(Game().RemovedCount, c.Removed);
    EXPECT_EQ(Score(), c.Score);
    // One sound for the whole check, even when it clears two separate lines.
    EXPECT_EQ(SoundCount("lineready"), c.Removed > 0 ? 1 : 0);
    EXPECT_EQ(SoundCount("exchangefail"), 0);
    EXPECT_EQ(Game().CheckLinesRequest, 0);
    EXPECT_EQ(Game().MatchList, nullptr);
}

// A cell shared by two runs counts once: in LShape the column and the row meet at (0, 2), which
// gives 3 + 3 - 1 = 5 cells and 15 points. Length earns nothing extra, as RowOf8 with 8 * 3 = 24
// shows.
INSTANTIATE_TEST_SUITE_P(Shapes, LinesTest,
    testing::Values(
        TLineCase { "Column3", { "9", "9", "9" }, 3, 9 },
        TLineCase { "Column5", { ".", ".", ".", "9", "9", "9", "9", "9" }, 5, 15 },
        TLineCase { "Row4", { "", "", "", "", "", "", "", "....9999" }, 4, 12 },
        TLineCase { "RowOf8", { "99999999" }, 8, 24 },
        TLineCase { "LShape", { "9", "9", "999" }, 5, 15 },
        TLineCase { "TShape", { ".999", "..9", "..9" }, 5, 15 },
        TLineCase { "Cross", { "..9", ".999", "..9" }, 5, 15 },
        TLineCase { "TwoSeparateLines", { "9......a", "9......a", "9......a" }, 6, 18 },
        TLineCase { "TwoRunsInOneColumn", { "9", "9", "9", "a", "9", "9", "9" }, 6, 18 },
        TLineCase { "RemovedCellBreaksTheRun", { "9", "9", "x", "9", "9" }, 0, 0 },
        TLineCase { "RemovedCellsAreNoLine", { "xxx" }, 0, 0 },
        TLineCase { "TwoOnly", { "99", ".a", ".a" }, 0, 0 },
        TLineCase { "Diagonal", { "9", ".9", "..9" }, 0, 0 }),
    [](const testing::TestParamInfo<TLineCase>& info) { return std::string(info.param.Name); });

class CheckTest : public BoardTest { };

TEST_F(CheckTest, DoesNothingWithoutARequest)
{
    QuietBoard();
    // A line is there to be found, so the false result can only come from the missing request.
    Paint({ "999" });
    EXPECT_FALSE(Game().CheckLines());
    EXPECT_EQ(RemovedCells(), 0);
    EXPECT_TRUE(Sounds.empty());
}

TEST_F(CheckTest, QuietCheckAfterARefillEndsTheCascadeSilently)
{
    QuietBoard();
    Game().CheckLinesRequest = 1;
    Game().SkipFailCheck = 1;
    EXPECT_FALSE(Game().CheckLines());
    // The flag serves for one check only. If it stayed set, the next swap without a line would not
    // be sent back.
    EXPECT_EQ(Game().SkipFailCheck, 0);
    EXPECT_TRUE(Sounds.empty());
    for (auto& column : Board)
        for (auto& cell : column)
            EXPECT_EQ(cell.MoveDir, mdNone);
}

TEST_F(CheckTest, ClearsLayersUnderRemovedCellsOnce)
{
    QuietBoard();
    Paint({ "999" });
    Board[0][0].HasLayer = 1;
    // Two of the three removed cells have a layer, hence a count of 2 below.
    Board[1][0].HasLayer = 1;
    Game().CheckLinesRequest = 1;
    EXPECT_TRUE(Game().CheckLines());
    EXPECT_EQ(Level().LayersCleared, 2);
    EXPECT_EQ(Board[0][0].HasLayer, 0);
    // The layer here is already gone; a second call must not count it again, or the level could
    // seem finished too early.
    Game().ClearLayerAt(0, 0);
    EXPECT_EQ(Level().LayersCleared, 2);
}

// A swap played through the sprites: (3, 4) selected, (4, 4) clicked.
class SwapTest : public BoardTest { };

TEST_F(SwapTest, SwapWithoutALineReturnsBothPiecesAndScoresNothing)
{
    QuietBoard();
    SpawnPieces();
    const uint8_t left = Board[3][4].Kind, right = Board[4][4].Kind;
    RequestSwap(3, 4, 4, 4);
    EXPECT_EQ(Board[4][4].MoveDir, mdLeft);
    EXPECT_EQ(Board[3][4].MoveDir, mdRight);
    // 22 ticks of 2 px carry both pieces over the 44 px.
    for (int i = 0; i < 22; ++i)
        Tick();
    EXPECT_EQ(Board[3][4].Kind, right);
    EXPECT_EQ(Board[4][4].Kind, left);
    // Both pieces are in place and the kinds are exchanged, but the check comes only with the next
    // tick.
    EXPECT_EQ(Game().SwapArrived, 2);
    Tick(); // the check finds nothing: the return trip starts
    EXPECT_EQ(SoundCount("exchangefail"), 1);
    // The directions are the same as on the way out because each cell now holds the other piece.
    EXPECT_EQ(Board[4][4].MoveDir, mdLeft);
    EXPECT_EQ(Board[3][4].MoveDir, mdRight);
    Settle();
    EXPECT_EQ(Board[3][4].Kind, left);
    EXPECT_EQ(Board[4][4].Kind, right);
    // The return must not pass for another failed swap, or the two pieces would go back and forth
    // without end.
    EXPECT_EQ(SoundCount("exchangefail"), 1);
    EXPECT_EQ(Sounds.size(), 1u);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Game().SkipFailCheck, 0);
    ASSERT_NE(PieceAt(3, 4), nullptr);
    EXPECT_FLOAT_EQ(PieceAt(3, 4)->X, TGameEngine::CellToScreen(3, 4).X);
    EXPECT_EQ(PieceAt(4, 4)->ImageName(), TUnit::PieceImageName(right));
}

TEST_F(SwapTest, SwapThatMakesALineStays)
{
    QuietBoard();
    // The 9 at (4, 4) moved left completes column 3's rows 4 to 6.
    Paint({ "", "", "", "", "....9", "...9", "...9" });
    SpawnPieces();
    const uint8_t other = Board[3][4].Kind;
    RequestSwap(3, 4, 4, 4);
    // 22 ticks for the way and one more for the check.
    for (int i = 0; i < 23; ++i)
        Tick();
    EXPECT_EQ(SoundCount("lineready"), 1);
    EXPECT_EQ(SoundCount("exchangefail"), 0);
    EXPECT_EQ(Score(), 9);
    // The swapped-away piece is not part of the line and stays where the swap put it.
    EXPECT_EQ(Board[4][4].Kind, other);
    EXPECT_EQ(Board[4][4].Removed, 0);
    // The cascade goes on until a check finds nothing, and that last one must stay silent as well.
    Settle();
    EXPECT_EQ(SoundCount("exchangefail"), 0);
}

} // namespace
} // namespace vosk::test
