/*
 * Follows single pieces through growing, moving, hovering, shrinking and dying, together with the
 * bonus they carry. Each Game().Move call is one tick, in which a TUnit works from its cell in
 * Board, so the tests set cell fields such as ScaleCount, MoveDir or Removed and then check both
 * the cell and the sprite. GameState and the mouse position are globals that also steer a tick.
 * Death takes two steps: a piece or bonus is first marked dead, and the engine's Dead later drops
 * it from the list.
 */
#include "BoardFixture.h"

namespace vosk::test {
namespace {

class PieceTest : public BoardTest { };

TEST_F(PieceTest, GrowsWithItsBonusFromNothingToFullSizeInThirtyTicks)
{
    QuietBoard();
    // QuietBoard left ScaleCount at 30. Create sets it back to 0, which is why the first tick
    // below reads 1.
    TUnit& piece = TUnit::Create(Game(), 3, 3, 2);
    TBonus& bonus = TBonus::Create(Game(), 3, 3, bkStar);
    piece.BonusSprite = &bonus;
    piece.HasBonus = 1;
    EXPECT_EQ(piece.ScaleX, 0);
    EXPECT_EQ(bonus.ScaleX, 0);
    for (int tick = 1; tick <= 30; ++tick) {
        Game().Move(0.001);
        EXPECT_EQ(Board[3][3].ScaleCount, tick);
        // Scale is the tick count over 30, the same for piece and bonus: at tick 15 both stand at
        // 0.5.
        EXPECT_FLOAT_EQ(piece.ScaleX, tick / 30.0f);
        EXPECT_FLOAT_EQ(bonus.ScaleY, tick / 30.0f);
        // One growing cell keeps the whole board busy through tick 29. At tick 30 this line
        // accepts either answer, and the check after the loop decides it.
        EXPECT_TRUE(Game().IsBusy() || tick == 30);
    }
    EXPECT_FALSE(Game().IsBusy());
}

TEST_F(PieceTest, RemovedWhileGrowingDiesOnlyOnceFullSize)
{
    QuietBoard();
    TUnit& piece = TUnit::Create(Game(), 0, 7, 1);
    for (int i = 0; i < 5; ++i)
        Game().Move(0.001);
    Board[0][7].Removed = 1;
    // The cell is marked removed after 5 ticks, yet the piece outlives ticks 6 to 30, even the one
    // that brings it to full size. It dies on tick 31.
    for (int i = 5; i < 30; ++i) {
        Game().Move(0.001);
        EXPECT_FALSE(piece.IsDead()) << "tick " << i + 1;
    }
    Game().Move(0.001);
    EXPECT_TRUE(piece.IsDead());
}

TEST_F(PieceTest, NothingMovesOrHoversWhileAnotherPieceGrows)
{
    QuietBoard();
    SpawnPieces();
    Board[5][5].MoveDir = mdRight;
    Board[7][0].ScaleCount = 10; // someone still grows
    TMouse::SetPos(int(TGameEngine::CellToScreen(1, 1).X) + 10, int(TGameEngine::CellToScreen(1, 1).Y) + 10);
    const float x = PieceAt(5, 5)->X;
    Game().Move(0.001);
    EXPECT_EQ(PieceAt(5, 5)->X, x);
    EXPECT_EQ(Board[1][1].Hovered, 0);
    // With this cell back at 30 nothing grows, so the same kind of tick now moves the piece 2
    // pixels and tests the hover.
    Board[7][0].ScaleCount = 30;
    Game().Move(0.001);
    // The piece is still found under (5, 5), since its cell does not change this early in a move.
    EXPECT_EQ(PieceAt(5, 5)->X, x + 2);
    EXPECT_EQ(Board[1][1].Hovered, 1);
}

TEST_F(PieceTest, DoesNothingOutsideLevelPlayGameOverAndStageComplete)
{
    QuietBoard();
    TUnit::Create(Game(), 0, 0, 0);
    for (TGameState state : { gsPause, gsExitToMenu, gsHowToPlay, gsMainMenu }) {
        GameState = state;
        Game().Move(0.001);
        EXPECT_EQ(Board[0][0].ScaleCount, 0) << int(state);
    }
    for (TGameState state : { gsLevel, gsGameOver, gsStageComplete }) {
        GameState = state;
        // The piece keeps growing from state to state, 0 to 1, 2 and 3, so each check compares
        // with the count just before its tick.
        const int before = Board[0][0].ScaleCount;
        Game().Move(0.001);
        EXPECT_EQ(Board[0][0].ScaleCount, before + 1) << int(state);
    }
}

TEST_F(PieceTest, ShrinksAwayAndDiesAtTheEndOfALevel)
{
    QuietBoard();
    SpawnPieces();
    TUnit* piece = PieceAt(4, 4);
    for (auto& column : Board)
        for (auto& cell : column) {
            cell.Shrinking = 1;
            cell.Growing = 0;
        }
    // Shrinking counts down from 30, so 29 ticks leave 1. The next tick reaches 0 and marks the
    // cell removed, and the piece dies one tick after that.
    for (int i = 0; i < 29; ++i)
        Game().Move(0.001);
    EXPECT_EQ(Board[4][4].ScaleCount, 1);
    EXPECT_EQ(Board[4][4].Removed, 0);
    Game().Move(0.001);
    EXPECT_EQ(Board[4][4].ScaleCount, 0);
    EXPECT_EQ(Board[4][4].Removed, 1);
    EXPECT_FALSE(piece->IsDead());
    Game().Move(0.001);
    EXPECT_TRUE(piece->IsDead());
}

struct THoverCase {
    int DX, DY; // pointer relative to the cell's top-left corner
    bool Hovered;
};

TEST_F(PieceTest, HoverCoversTheCellWithoutItsEdges)
{
    QuietBoard();
    SpawnPieces();
    // The pointer is inside when both offsets are above 0 and below 44: 1 and 43 hover, 0 and 44
    // do not.
    const THoverCase cases[] = { { 0, 20, false }, { 1, 20, true }, { 43, 20, true }, { 44, 20, false },
        { 20, 0, false }, { 20, 1, true }, { 20, 43, true }, { 20, 44, false }, { 22, 22, true } };
    const TPoint2 p = TGameEngine::CellToScreen(6, 2);
    for (const THoverCase& c : cases) {
        TMouse::SetPos(int(p.X) + c.DX, int(p.Y) + c.DY);
        Game().Move(0.001);
        EXPECT_EQ(Board[6][2].Hovered, c.Hovered) << c.DX << ", " << c.DY;
        EXPECT_EQ(PieceAt(6, 2)->DoAnimate, c.Hovered);
    }
    // Selection animates faster and wins over hovering.
    Board[6][2].Selected = 1;
    // The last case left the pointer at (22, 22), so the cell is now both hovered and selected,
    // and the speed of 400 shows which one wins.
    Game().Move(0.001);
    EXPECT_TRUE(PieceAt(6, 2)->DoAnimate);
    EXPECT_EQ(PieceAt(6, 2)->AnimSpeed, 400);
}

// A moving piece tests no hover, so when it arrives the flags of the cells it left and reached
// still tell where the pointer was when the move began. A click in the frame after the
// arrival takes the first hovered cell in scan order, and must find the one under the pointer.
TEST_F(PieceTest, AClickJustAfterAPieceArrivesSelectsTheCellUnderThePointer)
{
    struct TCase {
        const char* Move;
        int FromX, FromY; // the pointer's cell when the move begins
        int ToX, ToY;     // where the pointer is when the pieces arrive, later in scan order
    };
    // The scan goes column by column, so a stale flag at (0, 5) would be met before the right cell
    // (3, 4), and one at (6, 6) before (7, 2).
    const TCase cases[] = { { "swap", 0, 5, 3, 4 }, { "fall", 6, 6, 7, 2 } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Move);
        QuietBoard();
        SpawnPieces();
        auto pointTo = [](int x, int y) {
            const TPoint2 p = TGameEngine::CellToScreen(x, y);
            TMouse::SetPos(int(p.X) + 22, int(p.Y) + 22);
        };
        pointTo(c.FromX, c.FromY);
        // Nothing moves yet, so this tick tests the hover and flags the starting cell.
        Game().Move(0.001);
        ASSERT_EQ(Board[c.FromX][c.FromY].Hovered, 1);
        if (std::string(c.Move) == "swap") {
            RequestSwap(0, 4, 0, 5);
        } else {
            // Emptying the bottom cell makes the piece under the pointer at (6, 6) fall into it.
            Board[6][7].Removed = 1;
            Game().DropPieces();
            ASSERT_EQ(Board[6][6].MoveDir, mdFall);
        }
        // The pointer moves while the pieces are under way, when no hover is tested. The flags
        // must be right as soon as the board is still, with no extra tick.
        pointTo(c.ToX, c.ToY);
        // The limit of 100 ticks turns a move that never ends into a failed check instead of a
        // hang.
        for (int i = 0; i < 100 && Game().IsBusy(); ++i)
            Game().Move(0.001);
        ASSERT_FALSE(Game().IsBusy());
        EXPECT_EQ(Board[c.FromX][c.FromY].Hovered, 0);
        EXPECT_EQ(Board[c.ToX][c.ToY].Hovered, 1);
        Form1->FormMouseUp(TMouseButton::mbLeft, 0, 0, 0);
        EXPECT_EQ(Board[c.ToX][c.ToY].Selected, 1);
        EXPECT_EQ(Board[c.FromX][c.FromY].Selected, 0);
        // A new form and engine keep the first case's pieces and selection out of the second. The
        // last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(PieceTest, BonusSitsOnTheCellCentreWithItsOwnNudge)
{
    QuietBoard();
    const TPoint2 p = TGameEngine::CellToScreen(2, 5);
    // Without images the width is 0: the icon's corner is the centre point itself.
    EXPECT_EQ(TBonus::Create(Game(), 2, 5, bkStar).X, p.X + 20);
    EXPECT_EQ(TBonus::Create(Game(), 2, 5, bkStar).Y, p.Y + 22);
    EXPECT_EQ(TBonus::Create(Game(), 2, 5, bkDinamit).X, p.X + 22);

    // Each number is the x offset from the cell's corner after a tick with the piece. The y offset
    // is 21 for all of these, although a star is created at 22.
    const std::pair<uint8_t, float> follow[] = { { bkDinamit, 22 }, { bkMoney, 21 }, { bkClock, 21 },
        { bkStar, 20 }, { bkX2, 20 }, { bkMix, 20 } };
    for (auto [code, dx] : follow) {
        // Removes the previous code's piece and bonus, so one pair is on the board at a time.
        Game().Clear();
        Board[2][5].ScaleCount = 30;
        TUnit& piece = TUnit::Create(Game(), 2, 5, 0);
        // Create reset the count, so it is set to 30 again and the tick runs on a full-size piece.
        Board[2][5].ScaleCount = 30;
        TBonus& bonus = TBonus::Create(Game(), 2, 5, code);
        piece.BonusSprite = &bonus;
        piece.HasBonus = 1;
        Game().Move(0.001);
        EXPECT_EQ(bonus.X, p.X + dx) << int(code);
        EXPECT_EQ(bonus.Y, p.Y + 21) << int(code);
    }
}

TEST_F(PieceTest, DyingTakesTheBonusAlongOnce)
{
    QuietBoard();
    SpawnPieces();
    GiveBonus(1, 1, bkRainbow);
    TUnit* piece = PieceAt(1, 1);
    TBonus* bonus = piece->LiveBonus();
    ASSERT_NE(bonus, nullptr);
    // SpawnPieces rolls no bonuses, so the one from GiveBonus is the only one counted.
    ASSERT_EQ(Game().BonusCount, 1);
    piece->Dead();
    EXPECT_TRUE(bonus->IsDead());
    EXPECT_EQ(Game().BonusCount, 0);
    EXPECT_EQ(Board[1][1].BonusKind, 0);
    // A repeated call must change nothing: the first took the count from 1 to 0, and lowering it
    // again would take it past zero.
    piece->Dead();
    EXPECT_EQ(Game().BonusCount, 0);
    Game().Dead();
    EXPECT_EQ(CountNamed("Bonus", false), 0);
}

TEST_F(PieceTest, ImageTableMapsBothWays)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(TUnit::KindOfImage(TUnit::PieceImageName(k)), k);
    EXPECT_EQ(TUnit::PieceImageName(0), "AquaPentagon.piece");
    EXPECT_EQ(TUnit::PieceImageName(15), "YellowSquare.piece");
    // Kinds 0 to 15 have an image and 16 is the first without one. Create still accepts it, as the
    // last check shows.
    EXPECT_EQ(TUnit::PieceImageName(16), "");
    EXPECT_EQ(TUnit::KindOfImage("cursor"), -1);
    QuietBoard();
    EXPECT_EQ(TUnit::Create(Game(), 0, 0, 16).ImageName(), "");
}

} // namespace
} // namespace vosk::test
