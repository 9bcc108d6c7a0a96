// The built game binary run as a player runs it, in a folder of its own, and sent the desktop's
// signals: headless, and under X (Xvfb, with a window manager where there is one) when Xvfb is
// installed. Each signal must end it within a second with the settings saved, and leave no
// process of it behind, the failed start's system box included.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/DesktopSignals.h"

extern char** environ;

using namespace vosk;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Generous: the machine may be loaded, and sanitizers slow the start and the end.
constexpr auto StartLimit = 30s;
// Within a second, with a margin for a loaded machine: a signal that is not acted on holds
// the game for good (or until its box is answered).
constexpr auto EndLimit = 3s;

// A process we started, in a process group of its own, with its standard error kept (or
// dropped, for the helpers whose chatter nobody reads).
class TChild {
public:
    TChild(const std::vector<std::string>& argv, const fs::path& folder, const std::vector<std::string>& environment,
        bool keepErrors = true)
    {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            return;
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        std::vector<char*> env;
        for (const std::string& entry : environment)
            env.push_back(const_cast<char*>(entry.c_str()));
        env.push_back(nullptr);
        const std::string where = folder.string();
        m_pid = fork();
        if (m_pid == 0) {
            setpgid(0, 0);
            const int null = open("/dev/null", O_RDWR);
            dup2(keepErrors ? pipeFds[1] : null, STDERR_FILENO);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            if (chdir(where.c_str()) == 0)
                execve(args[0], args.data(), env.data());
            _exit(127);
        }
        close(pipeFds[1]);
        m_err = pipeFds[0];
        fcntl(m_err, F_SETFL, O_NONBLOCK);
        if (m_pid > 0)
            setpgid(m_pid, m_pid);
    }
    ~TChild()
    {
        if (m_pid > 0 && !m_reaped) {
            kill(-m_pid, SIGKILL);
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_err >= 0)
            close(m_err);
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    pid_t Pid() const { return m_pid; }

    // What it wrote on standard error so far.
    const std::string& Errors()
    {
        char buffer[4096];
        for (ssize_t n; (n = read(m_err, buffer, sizeof buffer)) > 0;)
            m_errors.append(buffer, size_t(n));
        return m_errors;
    }

    // Its exit status once it ended within Limit; nullopt while it runs on.
    std::optional<int> WaitFor(Clock::duration limit)
    {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            int status = 0;
            const pid_t ended = waitpid(m_pid, &status, WNOHANG);
            if (ended == m_pid) {
                m_reaped = true;
                return status;
            }
            if (ended < 0 && errno != EINTR)
                return std::nullopt;
            std::this_thread::sleep_for(5ms);
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    int m_err = -1;
    bool m_reaped = false;
    std::string m_errors;
};

// The parent of a process, from /proc; 0 when it is gone.
pid_t ParentOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    // The name in parentheses may hold spaces: the fields after it are counted from its end.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return state == "Z" ? 0 : parent;
}

// Every live process that descends from Root.
std::set<pid_t> DescendantsOf(pid_t root)
{
    std::set<pid_t> found;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const pid_t pid = pid_t(std::stol(name));
            const pid_t parent = ParentOf(pid);
            if ((parent == root || found.count(parent)) && found.insert(pid).second)
                grew = true;
        }
    }
    return found;
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string FullPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return (fs::path(folder) / program).string();
    return program;
}

// An X server of our own on a free display, with a window manager when one is installed.
class TXServer {
public:
    TXServer()
    {
        int ready[2];
        if (!OnPath("Xvfb") || pipe(ready) != 0)
            return;
        const std::string fd = std::to_string(ready[1]);
        m_server.emplace(std::vector<std::string> { FullPath("Xvfb"), "-displayfd", fd, "-screen", "0",
                             "1024x768x24", "-nolisten", "tcp" },
            fs::current_path(), Environment({}), false);
        close(ready[1]);
        // Xvfb writes its display number once it takes clients.
        std::string number;
        const auto until = Clock::now() + StartLimit;
        fcntl(ready[0], F_SETFL, O_NONBLOCK);
        while (Clock::now() < until && number.find('\n') == std::string::npos) {
            char c;
            const ssize_t n = read(ready[0], &c, 1);
            if (n == 1)
                number += c;
            else
                std::this_thread::sleep_for(10ms);
        }
        close(ready[0]);
        if (number.find('\n') == std::string::npos)
            return;
        m_display = ":" + number.substr(0, number.find('\n'));
        for (const char* manager : { "openbox", "xfwm4", "fluxbox" }) {
            if (OnPath(manager)) {
                m_manager.emplace(std::vector<std::string> { FullPath(manager) }, fs::current_path(),
                    Environment({ "DISPLAY=" + m_display }), false);
                m_managerName = manager;
                // Let it take the screen before the game's window opens.
                std::this_thread::sleep_for(500ms);
                break;
            }
        }
    }
    bool Running() const { return !m_display.empty(); }
    const std::string& Display() const { return m_display; }
    const std::string& Manager() const { return m_managerName; }

    // The test's own environment without SDL's driver choices, with Extra in place of what
    // it names.
    static std::vector<std::string> Environment(const std::vector<std::string>& extra)
    {
        const auto named = [](const std::string& entry, const std::string& name) {
            return entry.compare(0, name.size() + 1, name + "=") == 0;
        };
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool drop = named(entry, "SDL_VIDEODRIVER") || named(entry, "DISPLAY") || named(entry, "WAYLAND_DISPLAY");
            for (const std::string& replacement : extra)
                drop = drop || named(entry, replacement.substr(0, replacement.find('=')));
            if (!drop)
                env.push_back(entry);
        }
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }

private:
    std::optional<TChild> m_server;
    std::optional<TChild> m_manager;
    std::string m_display;
    std::string m_managerName;
};

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "?";
    }
}

class GameProcess : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // What the game leaves behind when it ends comes to us, so that it can be found.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }

    // A folder holding the built game's data (or only the named archives), no settings file.
    // The whole game's data, or only the archives named with the damaged one in place of
    // the others: every file is there, so the game starts here and fails on the damaged one
    // (a folder without its data would send it to its executable's folder instead).
    void MakeGameFolder(const std::vector<std::string>& archives = {}, const std::string& damaged = {})
    {
        if (archives.empty()) {
            for (const char* folder : { "Data", "Sounds" })
                fs::create_directory_symlink(fs::path(VOSK_GAME_DIR) / folder, folder);
            return;
        }
        fs::create_directories("Data");
        for (const std::string& name : archives)
            fs::create_symlink(fs::path(VOSK_GAME_DIR) / "Data" / name, fs::path("Data") / name);
        if (!damaged.empty())
            std::ofstream(fs::path("Data") / damaged) << "not an archive";
    }

    // A copy of the game installed in a folder of its own: the executable (a hard link where
    // the file system allows one), with the data beside it when withData.
    static fs::path InstallGame(const fs::path& folder, bool withData)
    {
        fs::create_directories(folder);
        const fs::path executable = folder / "vosk-adrift";
        std::error_code error;
        fs::create_hard_link(fs::path(VOSK_GAME_DIR) / "vosk-adrift", executable, error);
        if (error)
            fs::copy_file(fs::path(VOSK_GAME_DIR) / "vosk-adrift", executable);
        if (withData)
            for (const char* data : { "Data", "Sounds" })
                fs::create_directory_symlink(fs::path(VOSK_GAME_DIR) / data, folder / data);
        return fs::absolute(executable);
    }

    static std::vector<std::string> Headless()
    {
        return TXServer::Environment({ "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy" });
    }
    // Under a sanitizer build the desktop's libraries (D-Bus, the GL driver) keep memory to
    // the end that the leak checker would count against the game: the game's own leaks are
    // checked by the headless runs, which run the same code.
    static std::vector<std::string> UnderX(const TXServer& x)
    {
        return TXServer::Environment({ "DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0" });
    }

    // Starts the game, waits until it runs its frame loop, sends the signal and checks that
    // it ended at once, saved its settings and left nothing behind.
    // The game is started in the current folder, by default from the build's own executable;
    // its settings are looked for in gameFolder, by default the current folder.
    void SignalTheRunningGame(int signal, const std::vector<std::string>& environment,
        const fs::path& executable = fs::path(VOSK_GAME_DIR) / "vosk-adrift", const fs::path& gameFolder = ".")
    {
        SCOPED_TRACE(SignalName(signal));
        const fs::path settings = gameFolder / "Config.cfg";
        fs::remove(settings);
        TChild game({ executable }, fs::current_path(), environment);
        ASSERT_GT(game.Pid(), 0);
        // The renderer is named once the window is open; the rest of the start-up follows
        // within well under a second, and the logo runs for several.
        const auto until = Clock::now() + StartLimit;
        while (Clock::now() < until && game.Errors().find("drawing with") == std::string::npos)
            std::this_thread::sleep_for(10ms);
        ASSERT_NE(game.Errors().find("drawing with"), std::string::npos) << game.Errors();
        std::this_thread::sleep_for(1500ms);
        ASSERT_FALSE(game.WaitFor(0s)) << "the game ended by itself: " << game.Errors();

        const auto sent = Clock::now();
        ASSERT_EQ(kill(game.Pid(), signal), 0);
        const std::optional<int> status = game.WaitFor(EndLimit);
        ASSERT_TRUE(status) << "still running " << EndLimit.count() << " s after " << SignalName(signal);
        RecordProperty(std::string("ms_to_end_") + SignalName(signal),
            int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count()));
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << "status " << *status << "; " << game.Errors();
        EXPECT_TRUE(fs::exists(settings)) << "the settings were not saved in " << gameFolder;
        EXPECT_TRUE(DescendantsOf(game.Pid()).empty());
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(Orphans().empty()) << "a process of the game outlived it";
    }

    // Our children that are none of the X server's: what the game left behind.
    std::set<pid_t> Orphans() const
    {
        std::set<pid_t> left = DescendantsOf(getpid());
        for (pid_t keep : m_keep) {
            left.erase(keep);
            for (pid_t below : DescendantsOf(keep))
                left.erase(below);
        }
        return left;
    }
    void Keep(const std::set<pid_t>& pids) { m_keep.insert(pids.begin(), pids.end()); }

    TempDir dir { "game-process" };

private:
    std::set<pid_t> m_keep;
};

} // namespace

TEST_F(GameProcess, EachSignalEndsTheHeadlessGameAtOnceWithTheSettingsSaved)
{
    MakeGameFolder();
    for (int signal : TDesktopSignals::Caught)
        SignalTheRunningGame(signal, Headless());
}

TEST_F(GameProcess, EachSignalEndsTheGameUnderXAtOnceWithTheSettingsSaved)
{
    TXServer x;
    if (!x.Running())
        GTEST_SKIP() << "no Xvfb to run the game under X";
    Keep(DescendantsOf(getpid()));
    RecordProperty("window_manager", x.Manager().empty() ? "none" : x.Manager());
    MakeGameFolder();
    for (int signal : TDesktopSignals::Caught)
        SignalTheRunningGame(signal, UnderX(x));
}

// The failed start shows the system's box, from a process of its own; a signal ends the game
// and takes the box down with it, and nothing is saved.
TEST_F(GameProcess, ASignalTakesTheFailedStartsBoxDownWithTheGame)
{
    TXServer x;
    if (!x.Running())
        GTEST_SKIP() << "no Xvfb to show the system's box on";
    Keep(DescendantsOf(getpid()));
    MakeGameFolder({ "data.zqv", "data1.zqv", "gfx.zqv" }, "gdata.zqv");
    for (int signal : TDesktopSignals::Caught) {
        SCOPED_TRACE(SignalName(signal));
        TChild game({ fs::path(VOSK_GAME_DIR) / "vosk-adrift" }, fs::current_path(), UnderX(x));
        ASSERT_GT(game.Pid(), 0);
        // The box is up once the process showing it runs: the game's child, then SDL's own.
        const auto until = Clock::now() + StartLimit;
        while (Clock::now() < until && DescendantsOf(game.Pid()).size() < 2 && !game.WaitFor(0s))
            std::this_thread::sleep_for(10ms);
        ASSERT_GE(DescendantsOf(game.Pid()).size(), 2u) << game.Errors();
        std::this_thread::sleep_for(300ms);
        ASSERT_FALSE(game.WaitFor(0s)) << "the box did not wait: " << game.Errors();

        ASSERT_EQ(kill(game.Pid(), signal), 0);
        const std::optional<int> status = game.WaitFor(EndLimit);
        ASSERT_TRUE(status) << "still running " << EndLimit.count() << " s after the signal";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "status " << *status;
        EXPECT_NE(game.Errors().find("gdata.zqv"), std::string::npos) << game.Errors();
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(Orphans().empty()) << "the box outlived the game";
        EXPECT_FALSE(fs::exists("Config.cfg"));
    }
}

// Started from a folder without the game's data, the game works in its executable's folder:
// it runs, and its settings are saved there, not where it was started.
TEST_F(GameProcess, StartedFromAnotherFolderTheGameWorksInItsOwn)
{
    const fs::path executable = InstallGame(dir.Path() / "installed", true);
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    SignalTheRunningGame(SIGTERM, Headless(), executable, dir.Path() / "installed");
    EXPECT_FALSE(fs::exists("Config.cfg"));
}

// Without the data in either folder, the failed start says which file is missing from each.
TEST_F(GameProcess, WithoutItsDataAnywhereTheFailedStartNamesTheFileAndTheFolders)
{
    const fs::path executable = InstallGame(dir.Path() / "installed", false);
    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    TChild game({ executable }, fs::current_path(), Headless());
    ASSERT_GT(game.Pid(), 0);
    const std::optional<int> status = game.WaitFor(StartLimit);
    ASSERT_TRUE(status) << "the failed start did not end: " << game.Errors();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "status " << *status;
    const std::string said = game.Errors();
    EXPECT_NE(said.find("Failed to initialize device!"), std::string::npos) << said;
    for (const fs::path& folder : { fs::current_path(), dir.Path() / "installed" })
        EXPECT_NE(said.find("Data/data.zqv is missing from " + folder.string()), std::string::npos) << said;
    EXPECT_FALSE(fs::exists("Config.cfg"));
}
