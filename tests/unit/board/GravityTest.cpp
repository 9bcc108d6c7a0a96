/*
 * Checks what happens after cells are removed: DropPieces gives the pieces above a gap their fall,
 * Move carries them down, SettlePieces shifts the board's cells to match, and Refill fills the
 * holes and asks for the next line check. The tests set the flags and counters that pass control
 * between these steps by hand, so that a step can be run without the ones before it. The last test
 * covers the hero's and monsters' mouths, which follow the progress percentage.
 */
#include "BoardFixture.h"

#include "board/TMonsterMouth.h"
#include "board/TMoodBand.h"
#include "board/TVosk.h"
#include "board/TVoskMouth.h"
#include "board/Tmonster.h"

namespace vosk::test {
namespace {

struct TColumnCase {
    const char* Name;
    std::vector<int> RemovedRows;
    std::array<int, 8> FallRows; // expected per row, -1 for the removed rows
};

class DropTest : public BoardTest, public testing::WithParamInterface<TColumnCase> { };

TEST_P(DropTest, EveryPieceFallsByTheRemovedCellsBelowIt)
{
    const TColumnCase& c = GetParam();
    QuietBoard();
    for (int y : c.RemovedRows)
        Board[4][y].Removed = 1;
    // The cells were marked without CheckLines or BlastCell, which do the counting, so the counter
    // is set to match.
    Game().RemovedCount = uint16_t(c.RemovedRows.size());
    Game().DropPieces();
    int falling = 0;
    for (int y = 0; y < 8; ++y) {
        if (c.FallRows[y] < 0)
            continue;
        EXPECT_EQ(Board[4][y].FallRows, c.FallRows[y]) << "row " << y;
        EXPECT_EQ(Board[4][y].MoveDir, c.FallRows[y] ? mdFall : mdNone) << "row " << y;
        falling += c.FallRows[y] > 0;
    }
    // Falling counts pieces, not rows: with rows 3 and 6 removed it is 5, although three of those
    // pieces fall two rows.
    EXPECT_EQ(Game().Falling, falling);
    EXPECT_EQ(Game().NewPieces[4], c.RemovedRows.size());
    EXPECT_EQ(Game().NewPieces[3], 0);
    // When nothing falls, no landing will ever request the settling step, so DropPieces has to ask
    // for the refill itself.
    EXPECT_EQ(Game().RefillPending, falling == 0);
}

// With rows 3 and 6 removed, rows 0 to 2 have two gaps below them and fall 2, rows 4 and 5 have
// one and fall 1, and row 7 stays.
INSTANTIATE_TEST_SUITE_P(Columns, DropTest,
    testing::Values(
        TColumnCase { "TopThree", { 0, 1, 2 }, { -1, -1, -1, 0, 0, 0, 0, 0 } },
        TColumnCase { "OneUnderFive", { 5 }, { 1, 1, 1, 1, 1, -1, 0, 0 } },
        TColumnCase { "TwoApart", { 3, 6 }, { 2, 2, 2, -1, 1, 1, -1, 0 } },
        TColumnCase { "Bottom", { 7 }, { 1, 1, 1, 1, 1, 1, 1, -1 } }),
    [](const testing::TestParamInfo<TColumnCase>& info) { return std::string(info.param.Name); });

class FallTest : public BoardTest { };

TEST_F(FallTest, RemovingTheTopCellsRefillsThemAtOnceWithoutAFall)
{
    QuietBoard();
    SpawnPieces();
    for (int y = 0; y < 3; ++y)
        Board[4][y].Removed = 1;
    Game().RemovedCount = 3;
    Game().DropPieces();
    EXPECT_EQ(Game().Falling, 0);
    EXPECT_EQ(Game().RefillPending, 1);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(PieceAt(4, y), nullptr) << "row " << y; // died at once
    Game().Refill();
    Game().Dead();
    for (int y = 0; y < 3; ++y) {
        ASSERT_NE(PieceAt(4, y), nullptr);
        EXPECT_EQ(Board[4][y].Removed, 0);
        // A fresh piece starts at scale count 0 and grows; QuietBoard's full-size cells have 30.
        EXPECT_EQ(Board[4][y].ScaleCount, 0);
    }
    EXPECT_EQ(CountNamed("Piece"), 64);
}

TEST_F(FallTest, PiecesAboveARemovedCellLandOneRowLowerWithTheirKindsAndBonuses)
{
    QuietBoard();
    SpawnPieces();
    GiveBonus(2, 1, bkMoney);
    GiveBonus(2, 3, bkFlash);
    // The kinds are saved first because settling overwrites these cells.
    uint8_t kinds[5];
    for (int y = 0; y < 5; ++y)
        kinds[y] = Board[2][y].Kind;
    Board[2][5].Removed = 1;
    Game().RemovedCount = 1;
    Game().DropPieces();
    ASSERT_EQ(Game().Falling, 5);
    // The falling piece moves 2.0, 2.3, 2.6 ... px per tick.
    TUnit* top = PieceAt(2, 0);
    ASSERT_NE(top, nullptr);
    const float y0 = top->Y;
    Game().Move(0.001);
    EXPECT_FLOAT_EQ(top->Y - y0, 2.0f);
    Game().Move(0.001);
    // 2.0 + 2.3 = 4.3, and the next step of 2.6 makes 6.9. The tolerance absorbs float rounding in
    // the summed steps.
    EXPECT_NEAR(top->Y - y0, 4.3f, 1e-4);
    Game().Move(0.001);
    EXPECT_NEAR(top->Y - y0, 6.9f, 1e-4);
    // Three moves have been made above. The limit of 100 keeps a piece that never lands from
    // hanging the test.
    int ticks = 3;
    while (Game().Falling > 0 && ticks < 100) {
        EXPECT_EQ(Game().SettleRequest, 0);
        Game().Move(0.001);
        ++ticks;
    }
    EXPECT_EQ(Game().SettleRequest, 1);
    // The last step must end exactly on the row's position, whatever the growing steps add up to.
    EXPECT_FLOAT_EQ(top->Y, TGameEngine::CellToScreen(2, 1).Y);
    for (int y = 0; y < 5; ++y) {
        // Speed is back at its starting value, so the next fall from this cell does not begin at
        // the speed reached in this one.
        EXPECT_FLOAT_EQ(Board[2][y].Speed, 2.0f);
        EXPECT_EQ(Board[2][y].MoveDir, mdNone);
    }
    // Until this call only the sprites have moved; the board still describes the old rows.
    // Settling shifts each cell's data down, so the money goes from row 1 to row 2 and the flash
    // from row 3 to row 4.
    Game().SettlePieces();
    EXPECT_EQ(Game().RefillPending, 1);
    for (int y = 1; y <= 5; ++y) {
        EXPECT_EQ(Board[2][y].Kind, kinds[y - 1]) << "row " << y;
        EXPECT_EQ(Board[2][y].Removed, 0);
    }
    EXPECT_EQ(Board[2][2].BonusKind, bkMoney);
    EXPECT_EQ(Board[2][4].BonusKind, bkFlash);
    EXPECT_EQ(Board[2][1].BonusKind, 0);
    Game().Refill();
    ASSERT_NE(PieceAt(2, 0), nullptr);
    // New pieces can complete a line, so a refill leads to another check. No swap caused it, hence
    // SkipFailCheck.
    EXPECT_EQ(Game().CheckLinesRequest, 1);
    EXPECT_EQ(Game().SkipFailCheck, 1);
    EXPECT_EQ(Game().RemovedCount, 0);
    EXPECT_EQ(Game().RefillPending, 0);
}

// A bonus counts only if both the cell and its piece have it; settling drops it from whichever
// side has it alone. Removing row 4 moves the stray icon from row 2 to row 3 and the empty claim
// from row 3 to row 4, which is where the results are read.
TEST_F(FallTest, SettlingRepairsBonusesThatDisagreeWithTheirCells)
{
    QuietBoard();
    SpawnPieces();
    GiveBonus(6, 2, bkStar);
    Board[6][2].BonusKind = 0; // the cell lost its bonus, the icon is still there
    Board[6][3].BonusKind = bkClock; // the cell claims a bonus its piece does not carry
    Board[6][4].Removed = 1;
    Game().RemovedCount = 1;
    Game().DropPieces();
    while (Game().Falling > 0)
        Game().Move(0.001);
    // Read after the fall, so the difference of one is due to settling alone.
    const int bonuses = Game().BonusCount;
    Game().SettlePieces();
    EXPECT_EQ(Board[6][3].BonusKind, 0);
    EXPECT_EQ(PieceAt(6, 3)->LiveBonus(), nullptr);
    EXPECT_EQ(Game().BonusCount, bonuses - 1);
    EXPECT_EQ(Board[6][4].BonusKind, 0);
    EXPECT_EQ(PieceAt(6, 4)->HasBonus, 0);
}

TEST_F(FallTest, CascadeRunsUntilNoLineIsLeft)
{
    CurrentLevel = 1;
    Game().FillBoard();
    Settle();
    ASSERT_FALSE(Game().IsBusy());
    // A column of three made by hand is removed, the pieces fall, the column refills and the
    // chain stops with a quiet check.
    for (int y = 5; y < 8; ++y)
        Board[0][y].Kind = 15;
    Game().CheckLinesRequest = 1;
    // The line was not made by a swap, so the check that ends the chain must not sound a failed
    // exchange.
    Game().SkipFailCheck = 1;
    Settle();
    // Three pieces at 3 points each give 9; lines formed by the refilled pieces may add more.
    EXPECT_GE(Score(), 9);
    EXPECT_GE(SoundCount("lineready"), 1);
    EXPECT_EQ(SoundCount("exchangefail"), 0);
    EXPECT_EQ(CountNamed("Piece"), 64);
    EXPECT_EQ(RemovedCells(), 0);
    EXPECT_FALSE(Game().IsBusy());
}

struct TProgressCase {
    int Cleared, Total, Percent;
};

class RefillTest : public BoardTest, public testing::WithParamInterface<TProgressCase> { };

TEST_P(RefillTest, ProgressRoundsHalvesToEven)
{
    const TProgressCase& c = GetParam();
    QuietBoard();
    Level().LayersTotal = uint8_t(c.Total);
    Level().LayersCleared = uint8_t(c.Cleared);
    // Refill does nothing unless a refill is pending, something was removed and nothing is
    // falling; the last holds from the start here.
    Game().RemovedCount = 1;
    Game().RefillPending = 1;
    Game().Refill();
    EXPECT_EQ(Game().LevelDone, 0);
    EXPECT_EQ(Level().ProgressPercent, c.Percent);
}

// The halves show the rounding: 1 of 8 is 12.5 and goes down to 12, 3 of 8 is 37.5 and goes up to
// 38, 5 of 8 is 62.5 and goes down to 62.
INSTANTIATE_TEST_SUITE_P(Progress, RefillTest,
    testing::Values(TProgressCase { 1, 8, 12 }, TProgressCase { 2, 16, 12 }, TProgressCase { 1, 4, 25 },
        TProgressCase { 3, 8, 38 }, TProgressCase { 5, 8, 62 }, TProgressCase { 63, 64, 98 },
        TProgressCase { 0, 4, 0 }),
    [](const testing::TestParamInfo<TProgressCase>& info) {
        // Test names must be unique, and the percentage would not be: 1 of 8 and 2 of 16 both give
        // 12.
        return std::to_string(info.param.Cleared) + "_of_" + std::to_string(info.param.Total);
    });

TEST_F(FallTest, RefillWaitsForItsFlagsAndTheLastLayerEndsTheChainWithHoles)
{
    QuietBoard();
    Board[0][0].Removed = 1;
    Game().NewPieces[0] = 1;
    Game().RefillPending = 1;
    Game().Refill(); // nothing removed since the last refill
    // No sprites were spawned in this test, so a count of 0 shows that Refill created nothing.
    EXPECT_EQ(CountNamed("Piece"), 0);
    Game().RemovedCount = 1;
    Game().Falling = 1;
    Game().Refill(); // something still falls
    EXPECT_EQ(CountNamed("Piece"), 0);
    Game().Falling = 0;
    Level().LayersCleared = Level().LayersTotal;
    Game().Refill();
    EXPECT_EQ(Game().LevelDone, 1);
    EXPECT_EQ(CountNamed("Piece"), 0);
    // Finishing the level leaves Refill early: the hole stays, the request stays set, and neither
    // a line check nor a new percentage follows.
    EXPECT_EQ(Game().RefillPending, 1);
    EXPECT_EQ(Game().CheckLinesRequest, 0);
    EXPECT_EQ(Level().ProgressPercent, 0);
}

struct TMoodCase {
    int Percent;
    int HeroPattern;
    float HeroMouthY;
    int MonsterPattern;
};

TEST_F(FallTest, MoodBandsSetTheMouths)
{
    Hero = &TVosk::Create(Game());
    // Each band is tested at both of its ends, such as 15 and 28, so a limit shifted by one is
    // caught.
    const TMoodCase cases[] = { { 0, 6, 252, 0 }, { 14, 6, 252, 0 }, { 15, 5, 243, 1 }, { 28, 5, 243, 1 },
        { 29, 4, 243, 2 }, { 42, 4, 243, 2 }, { 43, 3, 247, 3 }, { 57, 3, 247, 3 }, { 58, 2, 242, 4 },
        { 71, 2, 242, 4 }, { 72, 1, 238, 5 }, { 85, 1, 238, 5 }, { 86, 0, 238, 6 }, { 100, 0, 238, 6 } };
    for (int kind = 1; kind <= 4; ++kind) {
        Tmonster& monster = Tmonster::Create(Game(), kind);
        monster.Mouth = &TMonsterMouth::Create(Game(), kind);
        Monster = &monster;
        TVoskMouth& heroMouth = *Hero->Mouth.Get();
        TMonsterMouth& mouth = *monster.Mouth.Get();
        heroMouth.Y = 243; // the 29-42 band keeps the hero's mouth where the band before left it
        // The cases must run in rising order: 29 and 42 expect the 243 that the band of 15 to 28
        // has set.
        for (const TMoodCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " percent " << c.Percent);
            // 1 and 2 serve as marks: a coordinate the band leaves alone must still hold them
            // afterwards.
            mouth.X = 1;
            mouth.Y = 2;
            TMoodBand::Apply(c.Percent);
            EXPECT_EQ(heroMouth.PatternIndex(), c.HeroPattern);
            EXPECT_EQ(heroMouth.Y, c.HeroMouthY);
            EXPECT_EQ(mouth.PatternIndex(), c.MonsterPattern);
            // The wanted positions come from the table itself, so a wrong entry would pass here;
            // the literal values after the loop cover some of them.
            const TMoodBand& band = TMoodBand::Of(c.Percent);
            auto expect = [](float got, float wanted, float old) { EXPECT_EQ(got, wanted == TMoodBand::Keep ? old : wanted); };
            // Kind 3's mouth never moves, and kind 4's moves only sideways.
            switch (kind) {
            case 1: expect(mouth.X, band.Kind1X, 1); expect(mouth.Y, band.Kind1Y, 2); break;
            case 2: expect(mouth.X, band.Kind2X, 1); expect(mouth.Y, band.Kind2Y, 2); break;
            case 3: EXPECT_EQ(mouth.X, 1); EXPECT_EQ(mouth.Y, 2); break;
            case 4: expect(mouth.X, band.Kind4X, 1); EXPECT_EQ(mouth.Y, 2); break;
            }
        }
    }
    // Spot checks against the table itself.
    EXPECT_EQ(TMoodBand::Of(50).Kind1X, 637);
    EXPECT_EQ(TMoodBand::Of(20).Kind2X, 649);
    EXPECT_EQ(TMoodBand::Of(20).Kind1Y, TMoodBand::Keep);
    EXPECT_EQ(TMoodBand::Of(90).Kind4X, 602);
    EXPECT_EQ(TMoodBand::Of(50).Kind4X, TMoodBand::Keep);
    // Hero and Monster outlive the test, while TearDown destroys the engine their sprites were
    // created in.
    Hero.Reset();
    Monster.Reset();
}

} // namespace
} // namespace vosk::test
