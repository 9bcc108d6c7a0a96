/*
 * Drives the main form's mouse-up handler over a board whose pieces are all at rest, and checks
 * how clicks select a cell, request a swap or clear the selection. The handler's effects are read
 * back from the global Board and from the engine that the global Engine points to. Both are
 * rebuilt by SetUp, which the tests also call by hand to start each case from a clean board.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FormFixture.h"
#include "board/Board.h"
#include "board/TGameEngine.h"

using namespace vosk;

// A still board of full-size pieces with the level being played.
class BoardClick : public FormFixture {
protected:
    // The base must run first: it creates the form and sets the state to gsLogo, which the last
    // line here then replaces with gsLevel.
    void SetUp() override
    {
        FormFixture::SetUp();
        engine = std::make_unique<TGameEngine>();
        Engine = engine.get();
        for (auto& column : Board)
            for (TBoardCell& cell : column) {
                cell = TBoardCell {};
                cell.ScaleCount = 30;
            }
        GameState = gsLevel;
    }
    void TearDown() override
    {
        Engine = nullptr;
        engine.reset();
        // Board is global and outlives the fixture, so cells left selected or moving would carry
        // over into later tests of the same process.
        for (auto& column : Board)
            for (TBoardCell& cell : column)
                cell = TBoardCell {};
        FormFixture::TearDown();
    }

    void ClickCell(int x, int y, TMouseButton button = TMouseButton::mbLeft)
    {
        for (auto& column : Board)
            for (TBoardCell& cell : column)
                cell.Hovered = 0;
        // The hovered flag and the mouse position name the same cell: for (3, 4) the position is 3
        // * 44 + 240 = 372 and 4 * 44 + 160 = 336.
        Board[x][y].Hovered = 1;
        form->FormMouseUp(button, 0, x * 44 + 240, y * 44 + 160);
    }

    int SelectedCount() const
    {
        int n = 0;
        for (const auto& column : Board)
            for (const TBoardCell& cell : column)
                n += cell.Selected ? 1 : 0;
        return n;
    }

    std::unique_ptr<TGameEngine> engine;
};

TEST_F(BoardClick, FirstClickSelects)
{
    ClickCell(3, 4);
    EXPECT_EQ(engine->SelectState, 1);
    EXPECT_TRUE(Board[3][4].Selected);
    EXPECT_EQ(SelectedCount(), 1);
}

// Each neighbour of a selected cell: the two cells get opposite directions carrying each
// onto the other, and the engine records the swap.
TEST_F(BoardClick, AFourNeighbourRequestsTheSwap)
{
    struct Case {
        int X, Y;         // clicked, next to (3, 3)
        uint8_t Clicked;  // its direction
        uint8_t Selected; // the selected cell's
    };
    // Rows count downward: (3, 2) lies above (3, 3), so the clicked piece goes down and the
    // selected one up.
    const Case cases[] = {
        { 4, 3, mdLeft, mdRight }, { 2, 3, mdRight, mdLeft }, { 3, 2, mdDown, mdUp }, { 3, 4, mdUp, mdDown },
    };
    for (const Case& c : cases) {
        SetUp();
        ClickCell(3, 3);
        ClickCell(c.X, c.Y, TMouseButton::mbRight);
        EXPECT_EQ(engine->SelectState, 2);
        EXPECT_TRUE(Board[c.X][c.Y].Selected);
        EXPECT_EQ(Board[c.X][c.Y].MoveDir, c.Clicked) << c.X << "," << c.Y;
        EXPECT_EQ(Board[3][3].MoveDir, c.Selected) << c.X << "," << c.Y;
        EXPECT_EQ(engine->ClickedDir, c.Clicked);
        EXPECT_EQ(engine->SelectedDir, c.Selected);
        EXPECT_EQ(engine->ClickedX, c.X);
        EXPECT_EQ(engine->ClickedY, c.Y);
        EXPECT_EQ(engine->SelectedX, 3);
        EXPECT_EQ(engine->SelectedY, 3);
        TearDown();
    }
    // The last round has already torn down, so this gives the framework's own TearDown a live
    // fixture again.
    SetUp();
}

TEST_F(BoardClick, AFarOrTheSameCellClearsTheSelection)
{
    // In turn a diagonal neighbour, the selected cell itself, a cell two rows away and a distant
    // one.
    for (auto [x, y] : { std::pair { 4, 4 }, std::pair { 3, 3 }, std::pair { 3, 5 }, std::pair { 0, 7 } }) {
        SetUp();
        ClickCell(3, 3);
        ClickCell(x, y, TMouseButton::mbMiddle);
        EXPECT_EQ(SelectedCount(), 0) << x << "," << y;
        EXPECT_EQ(Board[x][y].MoveDir, 0);
        EXPECT_EQ(Board[3][3].MoveDir, 0);
        // The next click selects anew.
        ClickCell(x, y);
        EXPECT_TRUE(Board[x][y].Selected);
        EXPECT_EQ(SelectedCount(), 1);
        TearDown();
    }
    SetUp();
}

TEST_F(BoardClick, NothingHappensWhileBusyOrElsewhere)
{
    ClickCell(3, 3);
    ClickCell(4, 3);
    ASSERT_EQ(engine->SelectState, 2);
    // The swap's pieces are moving: a further click does nothing.
    ClickCell(5, 5);
    EXPECT_FALSE(Board[5][5].Selected);
    EXPECT_EQ(Board[4][3].MoveDir, mdLeft);

    SetUp();
    // One unfinished piece, far from the clicked cell, is enough to block the click: 29 is one
    // short of the 30 set in SetUp.
    Board[0][0].ScaleCount = 29; // a piece still growing
    ClickCell(2, 2);
    EXPECT_EQ(SelectedCount(), 0);

    SetUp();
    GameState = gsPause;
    ClickCell(2, 2);
    EXPECT_EQ(SelectedCount(), 0);

    SetUp();
    Board[2][2].Removed = 1;
    ClickCell(2, 2);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(engine->SelectState, 0);

    SetUp();
    // The point lies left of and above the 240, 160 offset that ClickCell adds.
    form->FormMouseUp(TMouseButton::mbLeft, 0, 10, 10); // over no piece
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(engine->SelectState, 0);
}
