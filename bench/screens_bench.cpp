// The cost of every screen a player sees, on SDL's software renderer with the offscreen video
// driver: the real game, started and driven through the harness's own commands, measured per
// frame in CPU time of the whole process, beside the raw-SDL scene of canvas_bench drawn on the
// same renderer in the same run. Prints one line per screen: median and 95th-percentile CPU ms
// per frame and the median's ratio to the raw scene's median.
//
//     screens_bench [FRAMES] [--repeat N] [--frames FILE]
//
// FRAMES are measured per screen (default 200); levels run FRAMES * 3 with a swap every second
// (100 frames). --frames writes every measured level frame to FILE, one line each, so that the
// slow frames can be told apart: the level, the frame, the process's and the thread's CPU ms,
// the frames since the bot's turn began (it waits for the board to rest, then swaps), the
// score, the clock's seconds, the live particle systems, their live particles and the sprites.
//
// --repeat N plays each level N times from one seed, so that every run sees the same board,
// swaps and bursts, and takes each frame's lowest CPU time of the N. A shared machine only
// ever adds time to a frame, so this keeps the game's own slow frames (its bursts) and drops
// the ones another program caused. The frame log then holds those lowest figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "BenchScene.h"
#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "board/Board.h"
#include "harness/THarness.h"
#include "harness/TSandbox.h"
#include "board/TGameEngine.h"
#include "particles/RandomFloat.h"
#include "particles/TXParticleManager.h"
#include "platform/Clock.h"
#include "screens/GameState.h"

using namespace vosk;

namespace {

constexpr int FramesPerSecond = 100; // the harness's virtual clock: 10 ms a frame

double ProcessCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

struct TRow {
    std::string Screen;
    TMeasureSummary Figures;
};

class TScreensBench {
public:
    TScreensBench(THarness& harness, FILE* frameLog)
        : m_h(harness)
        , m_frameLog(frameLog)
    {
    }

    // Runs a harness line; a line that fails stops the benchmark, since every later screen
    // is reached from this one.
    void Run(const std::string& line)
    {
        std::string error;
        if (!m_h.RunLine(line, error)) {
            std::fprintf(stderr, "screens_bench: \"%s\": %s\n", line.c_str(), error.c_str());
            std::exit(1);
        }
        if (line.rfind("wait-state ", 0) == 0) {
            const std::string want = line.substr(11, line.find(' ', 11) - 11);
            if (want != GameStateName(GameState)) {
                std::fprintf(stderr, "screens_bench: %s not reached (in %s)\n", want.c_str(), GameStateName(GameState));
                std::exit(1);
            }
        }
    }

    void Measure(const std::string& screen, int frames)
    {
        m_h.BeginMeasure();
        m_h.RunFrames(frames);
        m_rows.push_back({ screen, m_h.EndMeasure() });
    }

    // A running level, started past its intro, measured over Frames with a swap (or a mix)
    // once a second; Repeat runs of it from one seed, each frame's figure the lowest of them.
    void MeasureLevel(int level, int frames, int repeat)
    {
        std::vector<TLevelRun> runs;
        for (int r = 0; r < repeat; ++r) {
            if (repeat > 1) {
                // The board's random numbers and the particles' own.
                Run("seed " + std::to_string(1000 + level));
                ParticleSeed = uint32_t(1000 + level);
            }
            Run("start-level " + std::to_string(level) + " 0");
            Run("wait-state gsLevel 10");
            m_h.RunFrames(130);
            runs.push_back(RunLevel(frames));
        }
        TLevelRun lowest = runs.front();
        int differing = 0;
        for (size_t r = 1; r < runs.size(); ++r) {
            const size_t n = std::min(lowest.Process.size(), runs[r].Process.size());
            lowest.Process.resize(n);
            lowest.Thread.resize(n);
            lowest.Tags.resize(std::min(lowest.Tags.size(), n));
            for (size_t i = 0; i < n; ++i) {
                lowest.Process[i] = std::min(lowest.Process[i], runs[r].Process[i]);
                lowest.Thread[i] = std::min(lowest.Thread[i], runs[r].Thread[i]);
                if (i < lowest.Tags.size() && i < runs[r].Tags.size() && lowest.Tags[i] != runs[r].Tags[i])
                    ++differing;
            }
        }
        if (differing > 0)
            std::fprintf(stderr, "screens_bench: level %d: the runs differ in %d frames\n", level, differing);
        TMeasureSummary figures;
        figures.Frames = lowest.Process.size();
        std::tie(figures.ProcessMedian, figures.ProcessP95) = MedianAndP95(lowest.Process);
        std::tie(figures.ThreadMedian, figures.ThreadP95) = MedianAndP95(lowest.Thread);
        m_rows.push_back({ "level " + std::to_string(level) + ", a swap a second", figures });
        if (m_frameLog)
            for (size_t i = 0; i < lowest.Tags.size() && i < lowest.Process.size(); ++i) {
                const TFrameTags& t = lowest.Tags[i];
                std::fprintf(m_frameLog, "%d %zu %.3f %.3f %d %d %d %d %d %d\n", level, i, lowest.Process[i],
                    lowest.Thread[i], t.SinceSwap, t.Score, t.Clock, t.Systems, t.Particles, t.Sprites);
            }
    }

    const std::vector<TRow>& Rows() const { return m_rows; }

private:
    struct TFrameTags {
        int SinceSwap, Score, Clock, Systems, Particles, Sprites;
        bool operator==(const TFrameTags&) const = default;
    };
    // One measured run of a level: CPU ms per frame and what each frame held.
    struct TLevelRun {
        std::vector<double> Process, Thread;
        std::vector<TFrameTags> Tags;
    };

    TLevelRun RunLevel(int frames)
    {
        m_h.BeginMeasure();
        const int64_t end = m_h.FrameCount() + frames;
        TLevelRun run;
        int sinceSwap = 0;
        m_h.AfterFrame = [&] { run.Tags.push_back(Tags(sinceSwap++)); };
        while (m_h.FrameCount() < end && GameState == gsLevel) {
            const int64_t second = m_h.FrameCount() + FramesPerSecond;
            sinceSwap = 0;
            Run("bot 1");
            m_h.RunFrames(int(std::max<int64_t>(0, std::min(second, end) - m_h.FrameCount())));
        }
        m_h.AfterFrame = nullptr;
        m_h.EndMeasure();
        run.Process = m_h.MeasuredProcessMs();
        run.Thread = m_h.MeasuredThreadMs();
        return run;
    }

    TFrameTags Tags(int sinceSwap)
    {
        int particles = 0;
        for (int i = 0; ParticleManager && i < ParticleManager->Count(); ++i)
            if (const TXParticleSystem* system = ParticleManager->Items(i))
                particles += system->AliveCount();
        return { sinceSwap, int(m_h.Form().GetScore()),
            CurrentLevel >= 1 && CurrentLevel <= LevelCount ? int(Levels[CurrentLevel].TimeLeft) : 0,
            ParticleManager ? ParticleManager->Count() : 0, particles, Engine ? Engine->Count() : 0 };
    }

    THarness& m_h;
    FILE* m_frameLog;
    std::vector<TRow> m_rows;
};

// The raw-SDL scene, drawn and flushed, in CPU ms per frame of the process.
std::vector<double> MeasureRawScene(SDL_Renderer* renderer, int frames)
{
    bench::TBenchScene scene;
    bench::TRawScene raw(renderer, scene);
    for (int i = 0; i < 5; ++i) {
        raw.Draw();
        raw.Present();
    }
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const double t0 = ProcessCpuMs();
        raw.Draw();
        ms.push_back(ProcessCpuMs() - t0);
        raw.Present();
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 200;
    int repeat = 1;
    FILE* frameLog = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--frames" && i + 1 < argc) {
            frameLog = std::fopen(argv[++i], "w");
            if (!frameLog) {
                std::fprintf(stderr, "screens_bench: cannot write %s\n", argv[i]);
                return 1;
            }
        } else if (std::string(argv[i]) == "--repeat" && i + 1 < argc) {
            repeat = std::clamp(std::atoi(argv[++i]), 1, 20);
        } else {
            frames = std::max(10, std::atoi(argv[i]));
        }
    }
    TSandbox sandbox;
    std::string error;
    if (!sandbox.Create(VOSK_GAME_DIR, error)) {
        std::fprintf(stderr, "screens_bench: %s\n", error.c_str());
        return 1;
    }
    std::filesystem::current_path(sandbox.Path());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Clock::UseVirtual();

    THarness harness(sandbox.Path().string());
    if (!harness.Start(7)) {
        std::fprintf(stderr, "screens_bench: the game did not start\n");
        return 1;
    }
    harness.RunFrame();
    SDL_Renderer* renderer = harness.Form().Device.Renderer();
    std::vector<double> rawMs = MeasureRawScene(renderer, 100);

    TScreensBench b(harness, frameLog);
    // The first run: the logos, then the name entry, then the menus.
    b.Measure("logo", std::min(frames, 400));
    b.Run("wait-state gsNameEntry 1000");
    b.Measure("name entry", frames);
    b.Run("type Bench");
    b.Run("key Enter");
    b.Run("wait-state gsMainMenu 10");
    b.Measure("main menu", frames);
    const struct {
        const char* name;
        const char* button;
        const char* state;
    } menus[] = {
        { "options", "b_mainmenu_options", "gsOptions" },
        { "help", "b_mainmenu_help", "gsHelp" },
        { "high scores", "b_mainmenu_highscore", "gsHighScore" },
    };
    for (const auto& m : menus) {
        b.Run(std::string("click-control ") + m.button);
        b.Run(std::string("wait-state ") + m.state + " 10");
        b.Measure(m.name, frames);
        b.Run("key Esc");
        b.Run("wait-state gsMainMenu 10");
    }
    b.Run("start-level 1 0");
    b.Run("wait-state gsSpeech 10");
    b.Measure("story panel", frames);

    // A level of each stage, entered past its intro, with a swap every second; the last one
    // is paused.
    for (int level : { 2, 6, 10, 14 })
        b.MeasureLevel(level, frames * 3, repeat);
    b.Run("key P");
    b.Run("wait-state gsPause 10");
    b.Measure("pause", frames);
    b.Run("resume-level");

    // Won: stage complete counts the score up; taken as the last level's, its next button
    // leads to the final screen.
    b.Run("start-level 2 0");
    b.Run("wait-state gsLevel 10");
    harness.RunFrames(130);
    // Every layer left is taken away (each cell keeps its piece), so the next line wins.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (const TBoardCell& c = Board[x][y]; c.HasLayer)
                b.Run("set-cell " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(c.Kind) + " "
                    + std::to_string(c.BonusKind) + " 0");
    b.Run("bot 20");
    b.Run("wait-state gsStageComplete 3000");
    b.Measure("stage complete", frames);
    CurrentLevel = LevelCount;
    for (int i = 0; i < 40 && GameState == gsStageComplete; ++i) {
        b.Run("key Enter");
        harness.RunFrames(50);
    }
    b.Run("wait-state gsFinal 10");
    b.Measure("final screen", std::min(frames, 350));

    // Lost on time: the clock is set to run out in two seconds.
    b.Run("start-level 6 2");
    b.Run("wait-state gsLevel 10");
    harness.RunFrames(130);
    Levels[CurrentLevel].TimeLeft = 2;
    b.Run("wait-state gsGameOver 1000");
    b.Measure("game over", std::min(frames, 200));

    // The raw scene once more, so that both ends of the run count alike.
    const std::vector<double> rawAfter = MeasureRawScene(renderer, 100);
    rawMs.insert(rawMs.end(), rawAfter.begin(), rawAfter.end());
    std::sort(rawMs.begin(), rawMs.end());
    const double raw = rawMs[rawMs.size() / 2];

    std::printf("software renderer, offscreen; CPU ms per frame of the whole process\n");
    std::printf("raw-SDL scene of canvas_bench: median %.3f ms, p95 %.3f ms\n", raw,
        rawMs[std::min(rawMs.size() - 1, size_t(double(rawMs.size()) * 0.95))]);
    if (repeat > 1)
        std::printf("levels: each frame the lowest of %d runs from one seed\n", repeat);
    std::printf("%-28s %7s %9s %9s %11s %11s\n", "screen", "frames", "median", "p95", "median/raw", "p95/median");
    // In the order a player meets them; the run reaches game over last.
    std::vector<TRow> rows = b.Rows();
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& x, const TRow& y) {
        auto rank = [](const TRow& r) { return r.Screen == "game over" ? 1 : r.Screen == "final screen" ? 2 : 0; };
        return rank(x) < rank(y);
    });
    for (const TRow& row : rows)
        std::printf("%-28s %7zu %9.3f %9.3f %11.3f %11.2f\n", row.Screen.c_str(), row.Figures.Frames,
            row.Figures.ProcessMedian, row.Figures.ProcessP95, raw > 0 ? row.Figures.ProcessMedian / raw : 0.0,
            row.Figures.ProcessMedian > 0 ? row.Figures.ProcessP95 / row.Figures.ProcessMedian : 0.0);
    if (frameLog)
        std::fclose(frameLog);
    return 0;
}
