/*
 * Plays a text script against the running game and reports through printed lines and an exit code.
 * RunScript opens the script, RunLines reads it, and RunLine splits off the command word and calls
 * the handler registered under it, which acts on the form, the application or the game's globals.
 * In this code the virtual clock moves only in RunFrame, so no game time passes between two
 * commands unless one of them runs frames. A modal box calls back into RunLines, so frames and
 * script lines can nest and share m_script, m_line and m_rest. Start has to succeed before
 * commands that use the form can run.
 */
#include "harness/THarness.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <tuple>

#include "app/LevelInfo.h"
#include "app/Random.h"
#include "app/TForm1.h"
#include "harness/HarnessCommands.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Shell.h"
#include "platform/TApplication.h"
#include "platform/TSprite.h"
#include "platform/TSpriteEngine.h"
#include "platform/gui/TGuiBase.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"

namespace vosk {

namespace {

// One frame's step of the virtual clock: 100 frames make one second of game time, however long
// they really take.
constexpr uint64_t FrameMicroseconds = 10000;

// What the game asked the desktop to open; the harness opens nothing.
std::vector<std::string> Opened;

// Installed as the spawn function by the constructor. The words are joined with single spaces, so
// { "a", "b c" } is recorded as "a b c" and the borders between arguments are lost. It returns
// true so that the game takes the request as carried out. Opened is never emptied, so a dump lists
// every request since the process began.
bool RecordOpen(const std::vector<std::string>& argv)
{
    std::string command;
    for (const std::string& arg : argv)
        command += (command.empty() ? "" : " ") + arg;
    std::printf("open: %s\n", command.c_str());
    Opened.push_back(command);
    return true;
}

// Seconds and nanoseconds are folded into one figure: 2 s and 500000000 ns give 2500.0 ms. Only
// the difference of two readings of the same clock means anything to the callers.
double ClockMs(clockid_t clock)
{
    timespec ts {};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// The three readings of a frame: the calling thread's CPU, the whole process's CPU (a GL
// driver such as llvmpipe rasterises on threads of its own) and the wall clock.
struct TFrameClocks {
    double Thread, Process, Wall;
    static TFrameClocks Now()
    {
        return { ClockMs(CLOCK_THREAD_CPUTIME_ID), ClockMs(CLOCK_PROCESS_CPUTIME_ID), ClockMs(CLOCK_MONOTONIC) };
    }
};

// Median and 95th percentile of the figures.
bool ParseInt(const std::string& text, long long& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// A state given as its number or its enumerator name ("12" or "gsLevel").
bool ParseState(const std::string& text, int& state)
{
    // A number wins over a name and only has to lie in 0..255, so a state without a name can still
    // be given. Names must match exactly, including case.
    long long n = 0;
    if (ParseInt(text, n)) {
        state = int(n);
        return n >= 0 && n < 256;
    }
    for (int id = 0; id < GameStateCount; ++id) {
        if (text == GameStateName(id)) {
            state = id;
            return true;
        }
    }
    return false;
}

// Gives "12 (gsLevel)" for a state that has a name and plain "12" for one whose name is empty.
std::string StateText(int state)
{
    const char* name = GameStateName(state);
    return std::to_string(state) + (*name ? std::string(" (") + name + ")" : std::string());
}

// The defaults are set first, so a missing word and "left" both end as the left button. The shift
// flag always goes with the button, because the form's mouse handlers are passed both.
bool ParseButton(const std::vector<std::string>& args, size_t index, TMouseButton& button, uint8_t& shift)
{
    button = TMouseButton::mbLeft;
    shift = ssLeft;
    if (args.size() <= index)
        return true;
    if (args[index] == "left")
        return true;
    if (args[index] == "right") {
        button = TMouseButton::mbRight;
        shift = ssRight;
        return true;
    }
    if (args[index] == "middle") {
        button = TMouseButton::mbMiddle;
        shift = ssMiddle;
        return true;
    }
    return false;
}

// Words after the first two are ignored here, which lets click, down and up carry a button name as
// a third word. On failure x and y keep their old values.
bool ParsePoint(const std::vector<std::string>& args, int& x, int& y, std::string& error)
{
    long long px = 0, py = 0;
    if (args.size() < 2 || !ParseInt(args[0], px) || !ParseInt(args[1], py)) {
        error = "expected X Y";
        return false;
    }
    x = int(px);
    y = int(py);
    return true;
}

// The position is stored before the handler is called, and the handler is told the same point, so
// the polled and the reported position agree.
void MoveMouse(THarness& h, int x, int y)
{
    TMouse::SetPos(x, y);
    h.Form().FormMouseMove(0, x, y);
}

// ---- built-in commands ----------------------------------------------------------------------

bool CmdSeed(THarness&, const std::vector<std::string>& args, std::string& error)
{
    long long n = 0;
    if (args.size() != 1 || !ParseInt(args[0], n)) {
        error = "expected seed N";
        return false;
    }
    // The cast wraps modulo 2^32, so seed -1 sets 4294967295. This replaces the seed given to
    // Start from this line of the script on.
    RandSeed = uint32_t(n);
    return true;
}

bool CmdFrames(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    long long n = 0;
    if (args.size() != 1 || !ParseInt(args[0], n) || n < 0) {
        error = "expected frames N";
        return false;
    }
    h.RunFrames(int(n));
    return true;
}

bool CmdMouse(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    int x = 0, y = 0;
    if (!ParsePoint(args, x, y, error))
        return false;
    MoveMouse(h, x, y);
    return true;
}

// The shared body of click, down and up. The pointer is moved first in each case, so a release may
// happen at a different point from the press, which is how a script drags.
bool CmdDownUp(THarness& h, const std::vector<std::string>& args, std::string& error, bool down, bool up)
{
    int x = 0, y = 0;
    TMouseButton button;
    uint8_t shift = 0;
    if (!ParsePoint(args, x, y, error))
        return false;
    if (!ParseButton(args, 2, button, shift)) {
        error = "button must be left, right or middle";
        return false;
    }
    MoveMouse(h, x, y);
    if (down)
        h.Form().FormMouseDown(button, shift, x, y);
    // A click holds the button for one whole frame, so code that looks at the button once per
    // frame can notice it. If that frame puts up a modal box, the following script lines run
    // inside it and the release below is delivered only after the box has ended.
    if (down && up)
        h.RunFrame();
    if (up)
        h.Form().FormMouseUp(button, shift, x, y);
    return true;
}

bool CmdKey(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (args.size() != 1) {
        error = "expected key K";
        return false;
    }
    // Zero serves as "no such key", so a misspelt name breaks the script off instead of sending a
    // key event.
    const uint16_t vk = VirtualKeyFromName(args[0].c_str());
    if (vk == 0) {
        error = "unknown key \"" + args[0] + "\"";
        return false;
    }
    // Press and release follow each other with no frame between them, so only the handlers see the
    // key, not code that polls it once per frame.
    h.Form().FormKeyDown(vk, 0);
    h.Form().FormKeyUp(vk, 0);
    return true;
}

bool CmdType(THarness& h, const std::vector<std::string>&, std::string&)
{
    // Uses the raw rest of the line rather than the split words, so runs of spaces inside the text
    // are typed as written. Each byte is sent as its own key press, with no key-down or key-up
    // around it.
    for (char c : h.RestOfLine())
        h.Form().FormKeyPress(c);
    return true;
}

bool CmdPaste(THarness& h, const std::vector<std::string>&, std::string&)
{
    // The clipboard is filled before the keys are sent, so the text is already there when the game
    // handles Ctrl+V. The key events follow the order of a real keyboard: Ctrl goes down first and
    // comes up last, and its flag is gone by the final event.
    SetClipboardText(h.RestOfLine());
    h.Form().FormKeyDown(VK::Control, ssCtrl);
    h.Form().FormKeyDown('V', ssCtrl);
    h.Form().FormKeyUp('V', ssCtrl);
    h.Form().FormKeyUp(VK::Control, 0);
    return true;
}

bool CmdShot(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (args.size() != 1) {
        error = "expected shot NAME.png";
        return false;
    }
    const std::string path = h.OutPath(args[0]);
    if (!h.Form().Device.SaveScreenshot(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool CmdDump(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (args.size() != 1) {
        error = "expected dump NAME.json";
        return false;
    }
    const std::string path = h.OutPath(args[0]);
    std::ofstream out(path, std::ios::binary);
    out << h.Dump();
    // One test after the write also covers a file that could not be opened, because output to a
    // failed stream does nothing and leaves it failed.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Two kinds of failure are kept apart: a malformed line returns false and ends the script, while
// an expectation that does not hold is recorded and returns true, so the lines after it still run.
bool CmdExpect(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (args.size() == 1 && args[0] == "closed") {
        if (!h.Closed())
            h.Expectation("expected the game to have closed");
        return true;
    }
    if (args.size() != 2) {
        error = "expected: expect state N | expect score N | expect closed";
        return false;
    }
    if (args[0] == "state") {
        int state = 0;
        if (!ParseState(args[1], state)) {
            error = "unknown state \"" + args[1] + "\"";
            return false;
        }
        if (GameState != state)
            h.Expectation("state is " + StateText(GameState) + ", expected " + StateText(state));
        return true;
    }
    if (args[0] == "score") {
        long long score = 0;
        if (!ParseInt(args[1], score)) {
            error = "expected a number";
            return false;
        }
        const int32_t actual = h.Form().GetScore();
        // The comparison is made in long long, so an expected number beyond 32 bits is reported as
        // different and not cut down to a false match.
        if (actual != score)
            h.Expectation("score is " + std::to_string(actual) + ", expected " + args[1]);
        return true;
    }
    error = "unknown expectation \"" + args[0] + "\"";
    return false;
}

bool CmdWaitState(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    int state = 0;
    long long maxFrames = 10000;
    if (args.empty() || args.size() > 2 || !ParseState(args[0], state)
        || (args.size() == 2 && (!ParseInt(args[1], maxFrames) || maxFrames < 0))) {
        error = "expected wait-state N [MAXFRAMES]";
        return false;
    }
    // The state is tested before the first frame, so a state already reached costs no frames. With
    // a limit of 3 and no match, frames run for i = 0, 1 and 2 and the failure at i = 3 reports 3
    // frames. A closed game ends the wait early, since its state can no longer change through
    // frames. Running out is a failed expectation, so the script goes on.
    for (long long i = 0; GameState != state; ++i) {
        if (i >= maxFrames || h.Closed()) {
            h.Expectation("state " + StateText(state) + " not reached in " + std::to_string(i)
                + " frames (still " + StateText(GameState) + ")");
            return true;
        }
        h.RunFrame();
    }
    return true;
}

bool CmdMeasure(THarness& h, const std::vector<std::string>& args, std::string& error)
{
    if (args.size() == 1 && args[0] == "begin") {
        h.BeginMeasure();
        return true;
    }
    if ((args.size() == 1 || args.size() == 2) && args[0] == "end") {
        // Measuring stops before the file is written. The summary works on copies of the figures,
        // so the rows below are still in frame order. Each row holds the frame's index, its thread
        // CPU and its process CPU; wall time appears only in the printed summary.
        const TMeasureSummary m = h.EndMeasure();
        if (args.size() == 2) {
            // Every frame of the stretch, to find the slow ones.
            const std::string path = h.OutPath(args[1]);
            FILE* out = std::fopen(path.c_str(), "w");
            if (!out) {
                error = "cannot write " + path;
                return false;
            }
            const std::vector<double>& thread = h.MeasuredThreadMs();
            const std::vector<double>& process = h.MeasuredProcessMs();
            for (size_t i = 0; i < thread.size(); ++i)
                std::fprintf(out, "%zu %.3f %.3f\n", i, thread[i], process[i]);
            std::fclose(out);
        }
        if (m.Frames == 0)
            std::printf("measure: 0 frames\n");
        else
            std::printf("measure: %zu frames, median %.3f ms, p95 %.3f ms CPU per frame; process CPU median "
                        "%.3f ms, p95 %.3f ms; wall median %.3f ms, p95 %.3f ms\n",
                m.Frames, m.ThreadMedian, m.ThreadP95, m.ProcessMedian, m.ProcessP95, m.WallMedian, m.WallP95);
        return true;
    }
    error = "expected measure begin | measure end [FILE]";
    return false;
}

// Runs during static initialisation, before main, so the registry behind RegisterHarnessCommand
// has to work at that point regardless of the order in which source files are initialised.
const bool BuiltinsRegistered = [] {
    RegisterHarnessCommand("seed", CmdSeed);
    RegisterHarnessCommand("frames", CmdFrames);
    RegisterHarnessCommand("mouse", CmdMouse);
    // The two flags are down and up: click passes both, and only then does CmdDownUp run a frame
    // of its own.
    RegisterHarnessCommand("click", [](THarness& h, const std::vector<std::string>& a, std::string& e) {
        return CmdDownUp(h, a, e, true, true);
    });
    RegisterHarnessCommand("down", [](THarness& h, const std::vector<std::string>& a, std::string& e) {
        return CmdDownUp(h, a, e, true, false);
    });
    RegisterHarnessCommand("up", [](THarness& h, const std::vector<std::string>& a, std::string& e) {
        return CmdDownUp(h, a, e, false, true);
    });
    RegisterHarnessCommand("key", CmdKey);
    RegisterHarnessCommand("type", CmdType);
    RegisterHarnessCommand("paste", CmdPaste);
    RegisterHarnessCommand("close", [](THarness& h, const std::vector<std::string>&, std::string&) {
        h.Application().RequestClose();
        return true;
    });
    RegisterHarnessCommand("minimize", [](THarness& h, const std::vector<std::string>&, std::string&) {
        h.Form().FormMinimize();
        return true;
    });
    RegisterHarnessCommand("shot", CmdShot);
    RegisterHarnessCommand("dump", CmdDump);
    RegisterHarnessCommand("expect", CmdExpect);
    RegisterHarnessCommand("wait-state", CmdWaitState);
    RegisterHarnessCommand("measure", CmdMeasure);
    return true;
}();

} // namespace

// Takes its vector by value because it sorts it; the caller's figures must keep their frame order.
// For 10 figures the median is ms[5], the upper of the two middle ones, and the 95th percentile is
// ms[9], from 9.5 cut to 9. A single figure is returned as both.
std::pair<double, double> MedianAndP95(std::vector<double> ms)
{
    if (ms.empty())
        return { 0, 0 };
    std::sort(ms.begin(), ms.end());
    return { ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))] };
}

THarness::THarness(std::string outDir)
    : m_outDir(std::move(outDir))
    , m_app(std::make_unique<TApplication>())
{
    (void)BuiltinsRegistered;
    // Installed here and not in Start, so that anything the game opens during its start-up is
    // already recorded.
    SetSpawnFunction(RecordOpen);
}

THarness::~THarness()
{
    // The form is null if Start was never called. FormDestroy runs while the globals still point
    // to live objects; they are cleared before the members go. m_form is declared after m_app and
    // so is destroyed first, while the application it was attached to still exists.
    if (m_form)
        m_form->FormDestroy();
    Form1 = nullptr;
    vosk::Application = nullptr;
    SetSpawnFunction(nullptr);
}

// Application is set before the form is constructed and Form1 before FormCreate, so start-up code
// can reach both through the globals. On failure the form is kept but not attached to the
// application, and the destructor still calls its FormDestroy.
bool THarness::Start(uint32_t seed)
{
    m_app->Title = "Vosk Adrift";
    vosk::Application = m_app.get();
    m_form = std::make_unique<TForm1>();
    Form1 = m_form.get();
    m_form->FormCreate();
    if (!m_form->Created())
        return false;
    m_app->SetForm(m_form.get(), &m_form->Device);
    m_app->SetFrameTimer(&m_form->Timer);
    m_app->AddTimer(&m_form->Timer1);
    // A modal box's nested loop is the script's: its frames are the script's frames.
    m_app->ModalLoop = [this](const std::function<bool()>& ended) { RunLines(ended); };
    // Seeded last, so however many random numbers the start-up draws, the script begins from the
    // same point of the sequence.
    RandSeed = seed;
    return true;
}

bool THarness::Closed() const
{
    return m_app->Terminated();
}

// Can be entered again from within itself: if an event or timer puts up a modal box, the script
// lines run there may call it, and those inner frames advance the clock and the frame count before
// the outer one finishes.
void THarness::RunFrame()
{
    if (Closed())
        return;
    const TFrameClocks before = m_measuring ? TFrameClocks::Now() : TFrameClocks {};
    // The clock moves before events and timers are handled, so they already see this frame's time.
    Clock::Advance(FrameMicroseconds);
    m_app->PumpEvents();
    m_app->PollTimers();
    // The frame timer fires exactly once per harness frame: the virtual clock moved one period.
    if (!Closed() && m_form->Timer.Enabled && m_form->Timer.OnTimer)
        m_form->Timer.OnTimer();
    ++m_frames;
    if (m_measuring) {
        // Read before AfterFrame is called, so the callback's own work is not charged to the
        // frame.
        const TFrameClocks after = TFrameClocks::Now();
        m_frameCpuMs.push_back(after.Thread - before.Thread);
        m_frameProcessMs.push_back(after.Process - before.Process);
        m_frameWallMs.push_back(after.Wall - before.Wall);
    }
    if (AfterFrame)
        AfterFrame();
}

void THarness::RunFrames(int count)
{
    for (int i = 0; i < count && !Closed(); ++i)
        RunFrame();
}

// With the output directory "out", "a.png" becomes "out/a.png", while "/tmp/a.png" is left alone.
// With no output directory, names are relative to the working directory.
std::string THarness::OutPath(const std::string& name) const
{
    if (m_outDir.empty() || (!name.empty() && name[0] == '/'))
        return name;
    return m_outDir + "/" + name;
}

void THarness::Expectation(const std::string& what)
{
    // Only this count carries the failure on to RunScript's exit code.
    ++m_failures;
    std::printf("FAIL line %d: %s\n", m_line, what.c_str());
}

void THarness::BeginMeasure()
{
    m_measuring = true;
    m_frameCpuMs.clear();
    m_frameProcessMs.clear();
    m_frameWallMs.clear();
}

// The figures are left in place for the frame-by-frame getters. RunFrame adds to all three lists
// together, so the length of one is the frame count of all.
TMeasureSummary THarness::EndMeasure()
{
    m_measuring = false;
    TMeasureSummary summary;
    summary.Frames = m_frameCpuMs.size();
    if (summary.Frames == 0)
        return summary;
    std::tie(summary.ThreadMedian, summary.ThreadP95) = MedianAndP95(m_frameCpuMs);
    std::tie(summary.ProcessMedian, summary.ProcessP95) = MedianAndP95(m_frameProcessMs);
    std::tie(summary.WallMedian, summary.WallP95) = MedianAndP95(m_frameWallMs);
    return summary;
}

bool THarness::RunLine(const std::string& rawLine, std::string& error)
{
    std::string line = rawLine;
    // The script is opened in binary mode, so a line ending in CR LF arrives with its CR, which
    // would otherwise become part of the last word or of the typed text.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#')
        return true;
    size_t end = line.find_first_of(" \t", start);
    const std::string name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Cleared first, so a command without arguments does not see the text of the line before. For
    // "type  a  b" the rest becomes "a  b" with its inner spaces, while args holds "a" and "b".
    // Blanks at the end of the line also stay in the rest.
    m_rest.clear();
    if (end != std::string::npos) {
        const size_t restStart = line.find_first_not_of(" \t", end);
        if (restStart != std::string::npos)
            m_rest = line.substr(restStart);
    }
    std::vector<std::string> args;
    std::istringstream words(m_rest);
    for (std::string word; words >> word;)
        args.push_back(word);

    const THarnessCommand* command = FindHarnessCommand(name);
    if (!command) {
        error = "unknown command \"" + name + "\"";
        return false;
    }
    return (*command)(*this, args, error);
}

int THarness::RunScript(const std::string& path)
{
    // Held in a member and not a local, so that a modal box's nested RunLines reads on from the
    // same position.
    m_script = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*m_script) {
        std::printf("FAIL: cannot read script %s\n", path.c_str());
        return 1;
    }
    m_line = 0;
    m_brokenOff = false;
    RunLines([] { return false; });
    // Once the stream is gone, RunLines returns at once, so a modal box put up after the script
    // finds no lines to run.
    m_script.reset();
    // The failure count is not reset per script, so a second script run on the same harness also
    // returns 1 if the first had failures.
    return m_failures == 0 && !m_brokenOff ? 0 : 1;
}

void THarness::RunLines(const std::function<bool()>& stop)
{
    if (!m_script)
        return;
    // The order of the tests matters: stop is asked before a line is read, so when a box ends, the
    // next line stays in the stream for the outer loop. m_brokenOff is shared, so a malformed line
    // inside a box ends the outer loops as well.
    for (std::string line; !m_brokenOff && !stop() && std::getline(*m_script, line);) {
        ++m_line;
        std::string error;
        if (!RunLine(line, error)) {
            std::printf("FAIL line %d: %s\n", m_line, error.c_str());
            m_brokenOff = true;
        }
    }
}

// Writes the JSON by hand, so each optional or filtered part has to handle its own commas. It
// reads the form without a check and therefore needs Start to have been called.
std::string THarness::Dump() const
{
    std::ostringstream j;
    TForm1& form = *m_form;
    j << "{\n";
    j << "  \"GameState\": " << int(GameState) << ",\n";
    j << "  \"GameStateName\": " << JsonQuote(GameStateName(GameState)) << ",\n";
    j << "  \"Frame\": " << m_frames << ",\n";
    j << "  \"Closed\": " << (Closed() ? "true" : "false") << ",\n";
    j << "  \"CurrentLevel\": " << int(CurrentLevel) << ",\n";
    j << "  \"Difficulty\": " << int(Difficulty) << ",\n";
    j << "  \"Score\": " << form.GetScore() << ",\n";
    // Levels is indexed from 1 here. Outside 1..LevelCount the whole "Level" key is left out, so
    // readers of the dump must not count on it.
    if (CurrentLevel >= 1 && CurrentLevel <= LevelCount) {
        const TLevelInfo& level = Levels[CurrentLevel];
        j << "  \"Level\": {\"PieceKinds\": [";
        for (int k = 0; k < 5; ++k)
            j << (k ? ", " : "") << int(level.PieceKinds[k]);
        j << "], \"LayersTotal\": " << int(level.LayersTotal)
          << ", \"LayersCleared\": " << int(level.LayersCleared)
          << ", \"TimeLeft\": " << level.TimeLeft
          << ", \"ProgressPercent\": " << int(level.ProgressPercent)
          << ", \"GaugeValue\": " << JsonNumber(level.GaugeValue) << "},\n";
    }
    j << "  \"KeyCount\": " << KeyCount << ",\n  \"KeyCodes\": [";
    // KeyCount is written above as it stands, but at most MaxKeyCodes codes are listed, which
    // keeps the loop inside the array.
    for (int i = 0; i < KeyCount && i < MaxKeyCodes; ++i)
        j << (i ? ", " : "") << KeyCodes[i];
    std::string freeChars;
    for (int c = 0; c < 256; ++c)
        if (form.FreeCharKeys.test(size_t(c)))
            freeChars.push_back(char(c));
    j << "],\n  \"FreeCharKeys\": " << JsonQuote(freeChars) << ",\n  \"FreeSpecialKeys\": [";
    // The index cannot decide the comma here, because skipped entries would leave a leading one;
    // the flag marks the first entry really written.
    bool first = true;
    for (int k = 0; k < 256; ++k) {
        if (form.FreeSpecialKeys.test(size_t(k))) {
            j << (first ? "" : ", ") << k;
            first = false;
        }
    }
    j << "],\n  \"Sprites\": [";
    // Without a sprite engine the list is simply empty. Dead sprites still held by the engine are
    // listed too, marked by their flag.
    if (const TSpriteEngine* engine = form.SpriteEngine()) {
        for (int i = 0; i < engine->Count(); ++i) {
            const TSprite* s = engine->Items(i);
            j << (i ? "," : "") << "\n    {\"Name\": " << JsonQuote(s->Name) << ", \"X\": " << JsonNumber(s->X)
              << ", \"Y\": " << JsonNumber(s->Y) << ", \"Z\": " << s->Z()
              << ", \"Dead\": " << (s->IsDead() ? "true" : "false") << "}";
        }
    }
    j << "],\n  \"Forms\": [";
    first = true;
    TGuiTaskbar& taskbar = form.GuiBase->Taskbar();
    // Goes from the last child to the first and lists only the visible ones.
    for (int i = taskbar.ChildCount() - 1; i >= 0; --i) {
        const TGuiControl* control = taskbar.Child(i);
        if (control && control->Visible) {
            j << (first ? "" : ", ") << JsonQuote(control->Name);
            first = false;
        }
    }
    j << "],\n  \"Opened\": [";
    for (size_t i = 0; i < Opened.size(); ++i)
        j << (i ? ", " : "") << JsonQuote(Opened[i]);
    j << "]";
    // The section's text is inserted unquoted, so each registered section must return a complete
    // JSON value, such as null or an object.
    for (const auto& [name, section] : DumpSections())
        j << ",\n  " << JsonQuote(name) << ": " << section();
    j << "\n}\n";
    return j.str();
}

} // namespace vosk
