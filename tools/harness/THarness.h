#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vosk {

class TApplication;
class TForm1;

// Milliseconds per frame over a measured stretch: the calling thread's CPU, the whole
// process's CPU (every thread) and the wall clock, each as median and 95th percentile.
struct TMeasureSummary {
    size_t Frames = 0;
    double ThreadMedian = 0, ThreadP95 = 0;
    double ProcessMedian = 0, ProcessP95 = 0;
    double WallMedian = 0, WallP95 = 0;
};

// The median and 95th percentile of per-frame figures (both 0 for none).
std::pair<double, double> MedianAndP95(std::vector<double> ms);

// Runs the real game headless: its start-up, then one frame of the application's loop per
// step with the virtual clock advanced 10 ms, driven by a script.
class THarness {
public:
    THarness(std::string outDir);
    ~THarness();
    THarness(const THarness&) = delete;
    THarness& operator=(const THarness&) = delete;

    // The whole game start-up. False (after the game's own message) when it failed.
    bool Start(uint32_t seed);
    // Runs the script's lines; returns the process exit code (0 when every expectation held).
    // While the game holds a modal box up, the script goes on inside it: its lines run until
    // the box ends, and those after it once the game has returned from it.
    int RunScript(const std::string& path);

    // One frame: events, timers, the frame timer; nothing once the game has closed.
    void RunFrame();
    void RunFrames(int count);
    // Called after every frame RunFrame runs (for a caller that logs frame by frame).
    std::function<void()> AfterFrame;
    bool Closed() const;
    int64_t FrameCount() const { return m_frames; }

    TForm1& Form() { return *m_form; }
    TApplication& Application() { return *m_app; }
    const std::string& OutDir() const { return m_outDir; }
    std::string OutPath(const std::string& name) const;
    int Line() const { return m_line; }
    // The current line after its command word, as written (for `type` and `paste`).
    const std::string& RestOfLine() const { return m_rest; }

    // Records an expectation that did not hold; the script goes on.
    void Expectation(const std::string& what);

    // One script line (a command with its words); false with Error set when it is malformed.
    bool RunLine(const std::string& line, std::string& error);
    std::string Dump() const;
    void BeginMeasure();
    TMeasureSummary EndMeasure();
    // The last measured stretch frame by frame, in ms (kept until the next BeginMeasure).
    const std::vector<double>& MeasuredThreadMs() const { return m_frameCpuMs; }
    const std::vector<double>& MeasuredProcessMs() const { return m_frameProcessMs; }

private:
    // Runs the script's next lines until Stop says so or the script ends or breaks off.
    void RunLines(const std::function<bool()>& stop);

    std::string m_outDir;
    std::unique_ptr<TApplication> m_app;
    std::unique_ptr<TForm1> m_form;
    int64_t m_frames = 0;
    int m_line = 0;
    std::string m_rest;
    std::unique_ptr<std::istream> m_script;
    bool m_brokenOff = false; // a malformed line stopped the script
    int m_failures = 0;
    bool m_measuring = false;
    std::vector<double> m_frameCpuMs;     // this thread's CPU per frame
    std::vector<double> m_frameProcessMs; // every thread's
    std::vector<double> m_frameWallMs;
};

} // namespace vosk
