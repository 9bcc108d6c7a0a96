// CPU of a level frame's board work: the rule steps (swap check, line check, drops, settling,
// refill, purge) and the sprites' move, on a headless engine (no images, no drawing) while a
// bot plays level 16 (64 layers, the most sprites) again and again. Prints the median, the
// 95th percentile and the worst frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/LevelInfo.h"
#include "app/Random.h"
#include "app/TForm1.h"
#include "board/Board.h"
#include "board/TGameEngine.h"
#include "board/TMoveFinder.h"
#include "screens/GameState.h"

using namespace vosk;

namespace {

constexpr int Frames = 30000;

void NewLevel(TGameEngine& engine)
{
    engine.Clear();
    for (auto& column : Board)
        for (auto& cell : column)
            cell = TBoardCell {};
    engine.ClearStepFlags();
    engine.BonusCount = 0;
    Form1->InitLevels();
    engine.FillBoard();
}

bool Still(const TGameEngine& g)
{
    return !g.IsBusy() && !g.CheckLinesRequest && !g.SettleRequest && !g.RefillPending && g.SwapArrived == 0
        && g.Falling == 0;
}

// What the mouse handler writes for a swap of two neighbours.
void RequestSwap(TGameEngine& g, const TMoveFinder::TMove& m)
{
    static constexpr uint8_t Opposite[] = { 0, 2, 1, 4, 3, 5 };
    TGameEngine::GetSwapDirection(m.X2, m.Y2, m.X1, m.Y1, g.SwapDir);
    g.SelectState = 2;
    Board[m.X2][m.Y2].MoveDir = g.SwapDir;
    Board[m.X1][m.Y1].MoveDir = Opposite[g.SwapDir];
    g.ClickedDir = g.SwapDir;
    g.SelectedDir = Opposite[g.SwapDir];
    g.ClickedX = uint8_t(m.X2);
    g.ClickedY = uint8_t(m.Y2);
    g.SelectedX = uint8_t(m.X1);
    g.SelectedY = uint8_t(m.Y1);
}

} // namespace

int main()
{
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    auto engine = std::make_unique<TGameEngine>();
    Engine = engine.get();
    GameState = gsLevel;
    CurrentLevel = 16;
    Difficulty = 0;
    RandSeed = 2024;
    NewLevel(*engine);

    std::vector<double> us;
    us.reserve(Frames);
    int levels = 0, moves = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        TGameEngine& g = *engine;
        if (g.LevelDone) {
            NewLevel(g);
            ++levels;
        }
        if (Still(g)) {
            TMoveFinder::TMove move;
            if (TMoveFinder::Find(move))
                RequestSwap(g, move);
            else
                g.Reshuffle();
            ++moves;
        }
        const auto start = std::chrono::steady_clock::now();
        g.CheckSwapDone();
        if (g.CheckLines())
            g.DropPieces();
        g.SettlePieces();
        g.Refill();
        g.Dead();
        g.Move(0.001);
        const auto end = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    std::printf("board steps + sprite moves, %d frames, %d moves, %d levels won\n", Frames, moves, levels);
    std::printf("median %.2f us, 95th percentile %.2f us, worst %.2f us\n", sorted[sorted.size() / 2],
        sorted[sorted.size() * 95 / 100], sorted.back());
    engine.reset();
    Engine = nullptr;
    Form1 = nullptr;
    return 0;
}
