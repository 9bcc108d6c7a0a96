/*
 * Checks the layer layouts as plain data, then the fill that puts pieces, layers and bonuses on
 * the 8 by 8 board, and last the helpers for swap directions, selection and waiting. The fill
 * depends on globals such as CurrentLevel, Difficulty and RandSeed, so the tests set those they
 * vary before FillBoard and then read back Board and count the named sprites. One test runs a
 * separate model of the fill from the same seed and compares the kinds cell by cell, which ties
 * the order of the random draws down.
 */
#include "BoardFixture.h"

#include "board/Layers_location.h"

namespace vosk::test {
namespace {

// Sums the cells instead of testing them, so a stray value above 1 would raise the total too.
int LayerCells(int level)
{
    int n = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            n += LayerLayouts[level][x][y];
    return n;
}

TEST(LayerLayouts, EveryLevelAddsFourMirroredCellsToThePrevious)
{
    for (int level = 1; level <= 16; ++level) {
        SCOPED_TRACE(level);
        // A cell mirrored in both axes gives four different cells, because an even width has no
        // middle column or row. Level 16 thus reaches 4 * 16 = 64, the full board.
        EXPECT_EQ(LayerCells(level), 4 * level);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const uint8_t v = LayerLayouts[level][x][y];
                EXPECT_EQ(v, LayerLayouts[level][7 - x][y]);
                EXPECT_EQ(v, LayerLayouts[level][x][7 - y]);
                // Level 1 has no earlier level to compare with here. For the others, 4 * level
                // cells with none lost means exactly four new ones.
                if (level > 1 && LayerLayouts[level - 1][x][y]) {
                    EXPECT_EQ(v, 1) << "level " << level << " lost (" << x << ", " << y << ")";
                }
            }
    }
}

TEST(LayerLayouts, FirstAndLastLevel)
{
    std::vector<std::pair<int, int>> first;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (LayerLayouts[1][x][y])
                first.emplace_back(x, y);
    // The pairs must stand in scan order, x first and then y. They are the mirrors of (2, 2), as 7
    // - 2 = 5.
    EXPECT_EQ(first, (std::vector<std::pair<int, int>> { { 2, 2 }, { 2, 5 }, { 5, 2 }, { 5, 5 } }));
    EXPECT_EQ(LayerCells(16), 64);
    // Level 13's seed is the cell (2, 0).
    EXPECT_EQ(LayerLayouts[12][2][0], 0);
    EXPECT_EQ(LayerLayouts[13][2][0], 1);
}

class FillBoardTest : public BoardTest { };

// Looks only forward from each cell, so a run is found at its first cell. The limit of 5 keeps the
// index + 2 within 7.
bool HasLine()
{
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const uint8_t k = Board[x][y].Kind;
            if (y <= 5 && Board[x][y + 1].Kind == k && Board[x][y + 2].Kind == k)
                return true;
            if (x <= 5 && Board[x + 1][y].Kind == k && Board[x + 2][y].Kind == k)
                return true;
        }
    return false;
}

TEST_F(FillBoardTest, NeverLeavesALineAndPlacesLayersAndPieces)
{
    for (int level : { 1, 4, 9, 13, 16 }) {
        // Lines turn up only by chance in a random fill, so many seeds are tried: 5 levels with 40
        // seeds each make 200 boards.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            CurrentLevel = uint8_t(level);
            RandSeed = seed;
            // The rounds share one engine. What the last fill left must go first, or the sprite
            // counts below would grow from round to round.
            Game().Clear();
            Game().BonusCount = 0;
            Game().FillBoard();
            ASSERT_FALSE(HasLine());
            int layers = 0;
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y) {
                    const TBoardCell& c = Board[x][y];
                    EXPECT_EQ(c.HasLayer, LayerLayouts[level][x][y]);
                    if (c.HasLayer) {
                        ++layers;
                        EXPECT_TRUE(LayerSprites[x][y].Alive());
                    }
                    const auto& kinds = Levels[level].PieceKinds;
                    EXPECT_NE(std::find(std::begin(kinds), std::end(kinds), c.Kind), std::end(kinds));
                    // A filled piece starts at scale 0 with Growing set; it reaches full size only
                    // through later ticks.
                    EXPECT_EQ(c.ScaleCount, 0);
                    EXPECT_EQ(c.Growing, 1);
                }
            EXPECT_EQ(layers, 4 * level);
            EXPECT_EQ(CountNamed("Piece"), 64);
            EXPECT_EQ(CountNamed("Layer"), 4 * level);
            EXPECT_EQ(CountNamed("Bonus"), Game().BonusCount);
            // 3 is the largest of the caps for difficulties 0 to 2, so the bound doesn't depend on
            // which of them is set.
            EXPECT_LE(Game().BonusCount, 3);
        }
    }
}

// An independent account of the fill: each cell draws Random(5) for its kind; a kind that
// would complete a line is replaced by the next kind of a counter shared by the whole fill;
// then the new piece draws Random(251) for a bonus while the cap allows.
std::vector<uint8_t> ExpectedFill(uint32_t seed, int level, int cap)
{
    // This seeds the same generator that the game draws from, so the caller has to set RandSeed
    // again before the real fill.
    RandSeed = seed;
    const auto& kinds = Levels[level].PieceKinds;
    uint8_t k[8][8] = {};
    std::vector<uint8_t> out;
    // The counter is advanced before it is used: the first replacement is kinds[1], and kinds[0]
    // comes up only after kinds[4]. It isn't reset between cells.
    int counter = 0, bonuses = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            uint8_t kind = kinds[Random(5)];
            // Cells are filled in order of x and then y, so only the two before this one in its
            // column and in its row are already decided.
            auto bad = [&](uint8_t v) {
                return (y >= 2 && k[x][y - 1] == v && k[x][y - 2] == v)
                    || (x >= 2 && k[x - 1][y] == v && k[x - 2][y] == v);
            };
            // At most two kinds can be bad at once, one through the column and one through the
            // row. The loop therefore ends if the five kinds include at least three different
            // ones.
            while (bad(kind)) {
                counter = (counter + 1) % 5;
                kind = kinds[counter];
            }
            k[x][y] = kind;
            out.push_back(kind);
            // The cap must be tested first: && then skips the draw, and the seed stays as it is
            // for the next cell. Drawing anyway would shift the kinds that follow.
            if (bonuses < cap && TUnit::BonusOfRoll(Random(251)) != 0)
                ++bonuses;
        }
    return out;
}

TEST_F(FillBoardTest, RepicksCycleThroughTheLevelKindsAcrossTheFill)
{
    // Difficulties 0 and 2 have caps of 3 and 1, so the bonus draws stop at different points and
    // the same seed can give different boards.
    for (int difficulty : { 0, 2 }) {
        for (uint32_t seed : { 7u, 99u, 31337u, 424242u }) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << " seed " << seed);
            Difficulty = uint8_t(difficulty);
            const std::vector<uint8_t> expected = ExpectedFill(seed, 1, TUnit::BonusCap(difficulty));
            Game().Clear();
            Game().BonusCount = 0;
            RandSeed = seed;
            Game().FillBoard();
            std::vector<uint8_t> got;
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 8; ++y)
                    got.push_back(Board[x][y].Kind);
            EXPECT_EQ(got, expected);
        }
    }
}

TEST_F(FillBoardTest, ReshuffleKeepsLayersAndCountsAndRegrowsEveryPiece)
{
    Game().FillBoard();
    ASSERT_EQ(CountNamed("Layer"), 4);
    Level().LayersCleared = 2;
    Game().RemovedCount = 7;
    // Only the flag is dropped; the layer's sprite stays, which the count of 4 at the end
    // includes.
    Board[2][2].HasLayer = 0; // one layer already gone
    Game().Reshuffle();
    EXPECT_EQ(CountNamed("Piece"), 64);
    EXPECT_EQ(Level().LayersCleared, 2);
    EXPECT_EQ(Game().RemovedCount, 7);
    EXPECT_EQ(Board[2][2].HasLayer, 0);
    EXPECT_EQ(Board[5][5].HasLayer, 1);
    EXPECT_FALSE(HasLine());
    EXPECT_EQ(CountNamed("Bonus"), Game().BonusCount);
    for (auto& column : Board)
        for (auto& cell : column)
            EXPECT_EQ(cell.ScaleCount, 0);
    // Sweeps out the replaced pieces first, so that the total holds just the 64 new ones, the 4
    // layer sprites and the bonuses.
    Game().Dead();
    EXPECT_EQ(Game().Count(), 64 + 4 + Game().BonusCount);
}

TEST_F(FillBoardTest, BonusRollTableAndCapPerDifficulty)
{
    int bonuses = 0;
    // Random(251) gives 0 to 250, so this walks through each possible roll. Rolls 90 to 100 bring
    // a bonus, which makes 11.
    for (int r = 0; r <= 250; ++r)
        bonuses += TUnit::BonusOfRoll(r) != 0;
    EXPECT_EQ(bonuses, 11);
    const std::pair<int, uint8_t> rolls[] = { { 89, 0 }, { 90, 7 }, { 91, 9 }, { 92, 4 }, { 93, 8 },
        { 94, 6 }, { 95, 1 }, { 96, 1 }, { 97, 2 }, { 98, 2 }, { 99, 3 }, { 100, 5 }, { 101, 0 } };
    for (auto [roll, code] : rolls)
        EXPECT_EQ(TUnit::BonusOfRoll(roll), code) << roll;
    EXPECT_EQ(TUnit::BonusCap(0), 3);
    EXPECT_EQ(TUnit::BonusCap(1), 2);
    EXPECT_EQ(TUnit::BonusCap(2), 1);

    // At the cap no number is drawn at all.
    Difficulty = 2;
    Game().BonusCount = 1;
    RandSeed = 5;
    TUnit::Create(Game(), 0, 0, 3);
    EXPECT_EQ(RandSeed, 5u);
    EXPECT_EQ(Board[0][0].BonusKind, 0);
}

TEST_F(FillBoardTest, SelectionHelpers)
{
    // 9 is not a direction code, so the 0 after the first call shows that dir is written even when
    // the answer is false.
    uint8_t dir = 9;
    EXPECT_FALSE(TGameEngine::GetSwapDirection(3, 3, 3, 3, dir));
    EXPECT_EQ(dir, 0);
    EXPECT_FALSE(TGameEngine::GetSwapDirection(3, 3, 4, 4, dir));
    EXPECT_EQ(dir, 0);
    // Seen from a second cell at (4, 4), a first cell with x one less gives 4, x one more 3, y one
    // less 2 and y one more 1.
    EXPECT_TRUE(TGameEngine::GetSwapDirection(3, 4, 4, 4, dir));
    EXPECT_EQ(dir, 4);
    EXPECT_TRUE(TGameEngine::GetSwapDirection(4, 4, 3, 4, dir));
    EXPECT_EQ(dir, 3);
    EXPECT_TRUE(TGameEngine::GetSwapDirection(4, 3, 4, 4, dir));
    EXPECT_EQ(dir, 2);
    EXPECT_TRUE(TGameEngine::GetSwapDirection(4, 5, 4, 4, dir));
    EXPECT_EQ(dir, 1);

    uint8_t x = 0, y = 0;
    EXPECT_FALSE(Game().FindSelected(x, y));
    // With several cells selected the last in scan order wins: (5, 3) comes after (5, 1), and (2,
    // 6) loses in spite of its larger y.
    Board[2][6].Selected = 1;
    Board[5][1].Selected = 1;
    Board[5][3].Selected = 1;
    EXPECT_TRUE(Game().FindSelected(x, y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
}

TEST_F(FillBoardTest, BusyWhileAnyPieceGrowsOrMoves)
{
    QuietBoard();
    EXPECT_FALSE(Game().IsBusy());
    Board[7][7].ScaleCount = 29;
    EXPECT_TRUE(Game().IsBusy());
    // Back at the full scale of 30, so only the move direction can make the board busy now.
    Board[7][7].ScaleCount = 30;
    Board[0][3].MoveDir = mdFall;
    EXPECT_TRUE(Game().IsBusy());
}

} // namespace
} // namespace vosk::test
