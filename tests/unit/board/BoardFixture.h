#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelInfo.h"
#include "app/Random.h"
#include "app/TForm1.h"
#include "board/Board.h"
#include "board/TBonus.h"
#include "board/TGameEngine.h"
#include "board/TLayer.h"
#include "board/TUnit.h"
#include "platform/Input.h"
#include "screens/GameState.h"

namespace vosk::test {

// A headless level: a main form that is never started (no device, no images: every sprite has
// ImageWidth 0), its score store and level records, and a game engine of our own.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_form = std::make_unique<TForm1>();
        Form1 = m_form.get();
        m_engine = std::make_unique<TGameEngine>();
        Engine = m_engine.get();
        m_engine->SoundRecorder = &Sounds;
        GameState = gsLevel;
        CurrentLevel = 1;
        Difficulty = 0;
        RandSeed = 12345;
        Form1->InitLevels();
        Form1->SetScore(0);
        for (auto& column : Board)
            for (auto& cell : column)
                cell = TBoardCell {};
        TMouse::SetPos(-100, -100);
    }

    void TearDown() override
    {
        m_engine.reset();
        Engine = nullptr;
        Form1 = nullptr;
        m_form.reset();
    }

    TGameEngine& Game() { return *m_engine; }
    TLevelInfo& Level() { return Levels[CurrentLevel]; }
    int Score() const { return Form1->GetScore(); }

    // A board without any line: neighbours differ in both directions. Cells are full size
    // and still, with no sprites; kinds 9 and above are free for a test's pattern.
    void QuietBoard()
    {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                Board[x][y] = TBoardCell {};
                Board[x][y].Kind = uint8_t((x + 2 * y) % 5);
                Board[x][y].ScaleCount = 30;
                Board[x][y].Growing = 1;
            }
    }

    // Rows top to bottom, one character per column: a digit or letter sets the kind
    // ('0'-'9', then 'a' = 10 ...), '.' keeps the quiet board's kind, 'x' marks the cell removed.
    void Paint(const std::vector<std::string>& rows)
    {
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < int(rows[y].size()); ++x) {
                const char c = rows[y][x];
                if (c == '.')
                    continue;
                if (c == 'x')
                    Board[x][y].Removed = 1;
                else
                    Board[x][y].Kind = uint8_t(c <= '9' ? c - '0' : c - 'a' + 10);
            }
    }

    // Pieces with sprites for every cell of the current Board, grown to full size; they roll
    // no bonuses (GiveBonus puts them where a test wants them).
    void SpawnPieces()
    {
        const uint8_t bonuses = Game().BonusCount;
        Game().BonusCount = 255;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const TBoardCell keep = Board[x][y];
                TUnit::Create(Game(), x, y, keep.Kind);
                Board[x][y].ScaleCount = 30;
                Board[x][y].BonusKind = keep.BonusKind;
                Board[x][y].HasLayer = keep.HasLayer;
            }
        Game().BonusCount = bonuses;
        for (int i = 0; i < Game().Count(); ++i)
            if (auto* u = dynamic_cast<TUnit*>(Game().Items(i)))
                u->ScaleX = u->ScaleY = 1;
    }

    // Puts a bonus (with its sprite) on the piece of a cell spawned by SpawnPieces.
    void GiveBonus(int x, int y, uint8_t code)
    {
        TUnit* piece = PieceAt(x, y);
        ASSERT_NE(piece, nullptr);
        piece->BonusSprite = &TBonus::Create(Game(), x, y, code);
        piece->HasBonus = 1;
        Board[x][y].BonusKind = code;
        ++Game().BonusCount;
    }

    TUnit* PieceAt(int x, int y)
    {
        for (int i = 0; i < Game().Count(); ++i) {
            auto* u = dynamic_cast<TUnit*>(Game().Items(i));
            if (u && !u->IsDead() && u->CellX == x && u->CellY == y)
                return u;
        }
        return nullptr;
    }

    int CountNamed(const std::string& name, bool liveOnly = true)
    {
        int n = 0;
        for (int i = 0; i < Game().Count(); ++i)
            if (Game().Items(i)->Name == name && (!liveOnly || !Game().Items(i)->IsDead()))
                ++n;
        return n;
    }

    int RemovedCells() const
    {
        int n = 0;
        for (auto& column : Board)
            for (auto& cell : column)
                n += cell.Removed;
        return n;
    }

    int SoundCount(const std::string& name) const
    {
        return int(std::count(Sounds.begin(), Sounds.end(), name));
    }

    // One frame of a running level: the board steps, the purge, then the sprites' move.
    void Tick()
    {
        TGameEngine& g = Game();
        g.CheckSwapDone();
        if (g.CheckLines())
            g.DropPieces();
        g.SettlePieces();
        g.Refill();
        g.Dead();
        g.Move(0.001);
    }

    // Runs frames until the board is still and no step is pending, at most Limit frames.
    int Settle(int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            TGameEngine& g = Game();
            if (!g.IsBusy() && !g.CheckLinesRequest && !g.SettleRequest && !g.RefillPending
                && g.SwapArrived == 0 && g.Falling == 0)
                return i;
            if (g.LevelDone)
                return i;
            Tick();
        }
        return limit;
    }

    // Requests a swap as the mouse handler does: (sx, sy) selected first, (cx, cy) clicked.
    void RequestSwap(int sx, int sy, int cx, int cy)
    {
        TGameEngine& g = Game();
        Board[sx][sy].Selected = 1;
        g.SelectState = 1;
        ASSERT_TRUE(TGameEngine::GetSwapDirection(cx, cy, sx, sy, g.SwapDir));
        g.SelectState = 2;
        Board[cx][cy].Selected = 1;
        Board[cx][cy].MoveDir = g.SwapDir;
        const uint8_t opposite[] = { 0, 2, 1, 4, 3, 5 };
        Board[sx][sy].MoveDir = opposite[g.SwapDir];
        g.SelectedDir = Board[sx][sy].MoveDir;
        g.ClickedDir = Board[cx][cy].MoveDir;
        g.ClickedX = uint8_t(cx);
        g.ClickedY = uint8_t(cy);
        g.SelectedX = uint8_t(sx);
        g.SelectedY = uint8_t(sy);
    }

    std::vector<std::string> Sounds;

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TGameEngine> m_engine;
};

} // namespace vosk::test
