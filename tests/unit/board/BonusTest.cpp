#include "BoardFixture.h"

namespace vosk::test {
namespace {

// Column 3, rows 2 to 4, is a line of kind 9. Its nodes are consumed newest first: (3, 4),
// then (3, 3), then (3, 2).
const std::vector<std::string> LineInColumn3 = { "", "", "...9", "...9", "...9" };

struct TBonusCase {
    const char* Name;
    uint8_t Code;
    int X, Y;                      // the bonus's cell
    std::vector<std::string> Extra; // painted after the line
    int Removed;
    int Score;
    int TimeGain;
    std::vector<std::pair<int, int>> AlsoRemoved; // cells the effect must have taken
    std::vector<std::pair<int, int>> Kept;        // cells it must have left
};

class BonusEffectTest : public BoardTest, public testing::WithParamInterface<TBonusCase> { };

TEST_P(BonusEffectTest, TakesEffectWhenItsPieceIsRemovedInALine)
{
    const TBonusCase& c = GetParam();
    QuietBoard();
    Paint(LineInColumn3);
    Paint(c.Extra);
    Board[c.X][c.Y].BonusKind = c.Code;
    const int32_t time = Level().TimeLeft;
    Game().CheckLinesRequest = 1;
    ASSERT_TRUE(Game().CheckLines());
    EXPECT_EQ(RemovedCells(), c.Removed);
    EXPECT_EQ(Game().RemovedCount, c.Removed);
    EXPECT_EQ(Score(), c.Score);
    EXPECT_EQ(Level().TimeLeft - time, c.TimeGain);
    EXPECT_EQ(SoundCount("lineready"), 1);
    EXPECT_EQ(SoundCount("bonustaken"), 1);
    EXPECT_EQ(Board[c.X][c.Y].BonusKind, 0);
    for (auto [x, y] : c.AlsoRemoved)
        EXPECT_EQ(Board[x][y].Removed, 1) << "(" << x << ", " << y << ")";
    for (auto [x, y] : c.Kept)
        EXPECT_EQ(Board[x][y].Removed, 0) << "(" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Bonuses, BonusEffectTest,
    testing::Values(
        TBonusCase { "Clock", bkClock, 3, 3, {}, 3, 9, 20, {}, { { 3, 5 } } },
        TBonusCase { "Money", bkMoney, 3, 3, {}, 3, 59, 0, {}, {} },
        TBonusCase { "Dinamit", bkDinamit, 3, 3, {}, 9, 27, 0,
            { { 2, 2 }, { 2, 3 }, { 2, 4 }, { 4, 2 }, { 4, 3 }, { 4, 4 } }, { { 3, 1 }, { 3, 5 }, { 5, 3 } } },
        // Two lines: column 0's is consumed after column 3's.
        TBonusCase { "DinamitOnTheBorder", bkDinamit, 0, 4, { "", "", "9", "9", "9" }, 10, 30, 0,
            { { 1, 3 }, { 1, 4 }, { 1, 5 }, { 0, 5 } }, { { 0, 1 }, { 1, 2 } } },
        // The row run is pushed after the column run, so its right end goes first.
        TBonusCase { "DinamitInTheCorner", bkDinamit, 7, 7, { "", "", "", "", "", "", "", ".....999" }, 8, 24, 0,
            { { 6, 6 }, { 7, 6 } }, { { 5, 6 }, { 7, 5 } } },
        TBonusCase { "Flash", bkFlash, 3, 3, {}, 10, 30, 0, { { 0, 3 }, { 7, 3 } }, { { 0, 2 }, { 7, 4 } } },
        TBonusCase { "EnergyBall", bkEnergyBall, 3, 3, {}, 8, 24, 0, { { 3, 0 }, { 3, 7 } }, { { 2, 3 }, { 4, 3 } } },
        TBonusCase { "X2SecondRemoved", bkX2, 3, 3, {}, 3, 15, 0, {}, {} },
        TBonusCase { "X2ThirdRemoved", bkX2, 3, 2, {}, 3, 18, 0, {}, {} },
        TBonusCase { "Rainbow", bkRainbow, 3, 3, { "9", "", "", "", "", "", "", ".......9" }, 5, 15, 0,
            { { 0, 0 }, { 7, 7 } }, {} }),
    [](const testing::TestParamInfo<TBonusCase>& info) { return std::string(info.param.Name); });

class BlastTest : public BoardTest { };

TEST_F(BlastTest, BlastedClockAndMoneyStillPayButOtherBonusesAreLost)
{
    QuietBoard();
    Paint(LineInColumn3);
    Board[3][3].BonusKind = bkFlash;
    Board[6][3].BonusKind = bkClock;
    Board[1][3].BonusKind = bkMoney;
    Board[0][3].BonusKind = bkStar;
    const int32_t time = Level().TimeLeft;
    Game().CheckLinesRequest = 1;
    ASSERT_TRUE(Game().CheckLines());
    EXPECT_EQ(Level().TimeLeft - time, 20);
    EXPECT_EQ(Score(), 30 + 50);
    EXPECT_EQ(RemovedCells(), 10); // the star on (0, 3) blasted nothing
    EXPECT_EQ(SoundCount("bonustaken"), 1);
    for (int x : { 0, 1, 6 })
        EXPECT_EQ(Board[x][3].BonusKind, 0);
}

TEST_F(BlastTest, StarWithFewerThanFiveFreeCellsTakesThemAllAndStops)
{
    QuietBoard();
    Paint(LineInColumn3);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            Board[x][y].Removed = !(x == 3 && y >= 2 && y <= 4);
    Board[0][0].Removed = 0;
    Board[7][7].Removed = 0;
    Board[5][5].Removed = 0;
    Board[5][5].BonusKind = bkClock; // carries a bonus: not a star target
    Board[3][3].BonusKind = bkStar;
    Game().CheckLinesRequest = 1;
    ASSERT_TRUE(Game().CheckLines());
    EXPECT_EQ(Board[0][0].Removed, 1);
    EXPECT_EQ(Board[7][7].Removed, 1);
    EXPECT_EQ(Board[5][5].Removed, 0);
    EXPECT_EQ(Game().RemovedCount, 5); // (3, 4), (3, 3), then (3, 2), (0, 0), (7, 7) by the star
    EXPECT_EQ(Score(), 15);
}

TEST_F(BlastTest, StarDrawsItsCellsFromTheSharedGenerator)
{
    // The star on (3, 3) fires after (3, 4) went and before (3, 2), which it may take.
    // Replay its draws, x first, then y, until five free cells were hit.
    QuietBoard();
    Board[3][4].Removed = Board[3][3].Removed = 1;
    RandSeed = 777;
    std::vector<std::pair<int, int>> expected;
    while (expected.size() < 5) {
        const int x = Random(8), y = Random(8);
        if (!Board[x][y].Removed) {
            Board[x][y].Removed = 1;
            expected.emplace_back(x, y);
        }
    }

    QuietBoard();
    Paint(LineInColumn3);
    Board[3][3].BonusKind = bkStar;
    RandSeed = 777;
    Game().CheckLinesRequest = 1;
    ASSERT_TRUE(Game().CheckLines());
    for (auto [x, y] : expected)
        EXPECT_EQ(Board[x][y].Removed, 1) << "(" << x << ", " << y << ")";
    EXPECT_EQ(RemovedCells(), 7 + int(std::find(expected.begin(), expected.end(), std::pair { 3, 2 }) == expected.end()));
}

TEST_F(BlastTest, MixInTheMiddleOfTheListRemovesTheWaitingCellsFromTheNewBoard)
{
    QuietBoard();
    Paint(LineInColumn3);
    Board[3][3].BonusKind = bkMix;
    Difficulty = 0;
    RandSeed = 4242;
    Game().CheckLinesRequest = 1;
    ASSERT_TRUE(Game().CheckLines());
    EXPECT_EQ(CountNamed("Piece"), 64);
    // (3, 4) went before the mix and holds a fresh piece; (3, 2) waited and was removed from
    // the new board; the mix's own cell keeps its fresh piece without a bonus.
    EXPECT_EQ(Board[3][4].Removed, 0);
    EXPECT_EQ(Board[3][3].Removed, 0);
    EXPECT_EQ(Board[3][2].Removed, 1);
    EXPECT_EQ(Board[3][3].BonusKind, 0);
    EXPECT_GE(Game().RemovedCount, 3);
    TUnit* mixCell = PieceAt(3, 3);
    ASSERT_NE(mixCell, nullptr);
    EXPECT_EQ(mixCell->LiveBonus(), nullptr);
    EXPECT_EQ(CountNamed("Bonus"), Game().BonusCount);
}

TEST_F(BlastTest, BlastCellIgnoresCellsOffTheGridAndRemovedOnes)
{
    QuietBoard();
    Board[0][0].Removed = 1;
    Game().BlastCell(-1, 0);
    Game().BlastCell(8, 3);
    Game().BlastCell(2, -1);
    Game().BlastCell(0, 0);
    EXPECT_EQ(Game().RemovedCount, 0);
    EXPECT_EQ(Score(), 0);
    Game().BlastCell(7, 7);
    EXPECT_EQ(Game().RemovedCount, 1);
    EXPECT_EQ(Score(), 3);
    EXPECT_TRUE(Sounds.empty());
}

} // namespace
} // namespace vosk::test
