#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "HostileFiles.h"
#include "ProfileTestSupport.h"
#include "app/TForm1.h"
#include "app/TextCodec.h"
#include "platform/FileRead.h"
#include "profiles/ProfileState.h"
#include "profiles/Settings.h"

namespace vosk::test {
namespace {

namespace fs = std::filesystem;

// Saving and reading Config.cfg on disk: what stands in its place, what a save may replace,
// and what it must leave alone.
class ConfigFile : public ProfileDefaults {
protected:
    ScratchDir dir { "config-file" };
};

// The temporary files of saves left in a folder.
std::vector<std::string> SaveLeftovers(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".save-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    }
    return names;
}

// Config.cfg as a link to target.
bool Link(const std::string& target) { return ::symlink(target.c_str(), "Config.cfg") == 0; }

std::string Absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

std::string Captured(const std::function<void()>& run)
{
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

// A settings file of three profiles, music at 50 and a top easy score, as a player keeps it.
std::string PlayersFile()
{
    SetProfileDefaults();
    Players[0] = "Ann";
    Players[1] = "Bo";
    Players[2] = "Cy";
    PlayerCount = 3;
    PlayerIndex = 2;
    MusicVolume = 50;
    HighScores[1].Score[1] = "98765";
    std::string text;
    for (const auto& line : BuildConfigLines())
        text += line + "\r\n";
    SetProfileDefaults();
    return text;
}

void ExpectPlayersFileRead()
{
    EXPECT_EQ(PlayerCount, 3);
    EXPECT_EQ(PlayerIndex, 2);
    EXPECT_EQ(Players[2], "Cy");
    EXPECT_EQ(MusicVolume, 50);
    EXPECT_EQ(HighScores[1].Score[1], "98765");
}

TEST_F(ConfigFile, AFailedSaveLeavesThePreviousFileAndSaysWhy)
{
    MusicVolume = 25;
    ASSERT_TRUE(SaveConfigTo("Config.cfg"));
    const std::string before = ReadWholeFile("Config.cfg");

    // A write that stops half-way: the file-size limit stands in for a full disk. It also holds
    // for the file the messages are captured in, which stays far below it.
    MusicVolume = 200;
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = before.size() / 2;
    ASSERT_GT(small.rlim_cur, 500u);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = true;
    const std::string full = Captured([&] { saved = SaveConfigTo("Config.cfg"); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadWholeFile("Config.cfg"), before);
    EXPECT_NE(full.find(Absolute("Config.cfg")), std::string::npos) << full;
    EXPECT_NE(full.find(std::strerror(EFBIG)), std::string::npos) << full;
    EXPECT_TRUE(SaveLeftovers(".").empty());

    const std::string missing = Captured([] { EXPECT_FALSE(SaveConfigTo("no-such-dir/Config.cfg")); });
    EXPECT_NE(missing.find(Absolute("no-such-dir/Config.cfg")), std::string::npos) << missing;
    EXPECT_NE(missing.find(std::strerror(ENOENT)), std::string::npos) << missing;
}

// The save of the options screen and of a granted close: the full-screen switch is taken from
// the device as it runs, whatever the flag said, and the file lands in the working directory.
TEST_F(ConfigFile, SaveTakesTheDisplayModeFromTheDevice)
{
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    ASSERT_TRUE(form->Device.Windowed());
    UseFullScreen = true;
    Country = "Peru";
    SaveConfig();
    Form1 = nullptr;
    EXPECT_FALSE(UseFullScreen);
    SetProfileDefaults();
    LoadConfig();
    EXPECT_FALSE(UseFullScreen);
    EXPECT_EQ(Country, "Peru");
    EXPECT_TRUE(SaveLeftovers(".").empty());
}

TEST_F(ConfigFile, ASaveKeepsTheFilesPermissions)
{
    ASSERT_TRUE(SaveConfigTo("Config.cfg"));
    fs::permissions("Config.cfg", fs::perms::owner_read | fs::perms::owner_write);
    MusicVolume = 50;
    ASSERT_TRUE(SaveConfigTo("Config.cfg"));
    EXPECT_EQ(fs::status("Config.cfg").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    SetProfileDefaults();
    ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
    EXPECT_EQ(MusicVolume, 50);
}

// Root may write any file, so its save replaces one it does not own: the new file stays the
// owner's, with the old permissions, read-only ones included.
TEST_F(ConfigFile, ASaveByRootKeepsTheFilesOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    for (const mode_t mode : { 0644, 0444 }) {
        SCOPED_TRACE(mode);
        WriteWholeFile("Config.cfg", PlayersFile());
        ASSERT_EQ(::chmod("Config.cfg", mode), 0);
        GiveToPlayer("Config.cfg");
        ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
        Country = "Oman";
        ASSERT_TRUE(SaveConfigTo("Config.cfg"));
        struct stat info {};
        ASSERT_EQ(::stat("Config.cfg", &info), 0);
        EXPECT_EQ(info.st_uid, PlayerUid);
        EXPECT_EQ(info.st_gid, PlayerGid);
        EXPECT_EQ(info.st_mode & 07777, mode);
        SetProfileDefaults();
        ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
        EXPECT_EQ(Country, "Oman");
        ExpectPlayersFileRead();
    }
}

// A settings file kept elsewhere and linked into the game's folder stays linked.
TEST_F(ConfigFile, ASaveWritesThroughALinkToItsTarget)
{
    fs::create_directory("kept");
    struct Case {
        const char* what;
        std::string linkTarget; // as stored in the link
        std::string file;       // where the settings land
    };
    const std::vector<Case> cases = {
        { "relative link", "kept/Settings.cfg", "kept/Settings.cfg" },
        { "absolute link", (fs::current_path() / "kept/Abs.cfg").string(), "kept/Abs.cfg" },
        { "link to a link", "kept/Hop.cfg", "kept/Final.cfg" },
    };
    fs::create_symlink("Final.cfg", "kept/Hop.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("Config.cfg");
        fs::create_symlink(c.linkTarget, "Config.cfg");
        Country = c.what;
        ASSERT_TRUE(SaveConfigTo("Config.cfg"));
        EXPECT_TRUE(fs::is_symlink("Config.cfg"));
        EXPECT_EQ(fs::read_symlink("Config.cfg"), c.linkTarget);
        SetProfileDefaults();
        ASSERT_TRUE(LoadConfigFrom(c.file));
        EXPECT_EQ(Country, c.what);
        EXPECT_TRUE(SaveLeftovers("kept").empty());
        EXPECT_TRUE(SaveLeftovers(".").empty());
    }
}

// Only a regular file is ever replaced: a device, a FIFO or a folder where Config.cfg stands,
// or where its link points, is named with the reason and left as it was, and nothing is saved.
TEST_F(ConfigFile, ASaveReplacesNothingButARegularFile)
{
    struct Case {
        const char* what;
        std::function<bool()> make;  // false: this user cannot make it
        std::string target;          // what the save would have written
        fs::file_type type;
        const char* reason;
    };
    const std::vector<Case> cases = {
        { "link to a device", [] { return MakeDeviceNode("zero") && Link("zero"); }, "zero", fs::file_type::character,
            "not a regular file" },
        { "link to a FIFO", [] { return ::mkfifo("pipe", 0644) == 0 && Link("pipe"); }, "pipe", fs::file_type::fifo,
            "not a regular file" },
        { "link to a folder", [] { return fs::create_directory("folder") && Link("folder"); }, "folder",
            fs::file_type::directory, "is a folder" },
        { "a FIFO", [] { return ::mkfifo("Config.cfg", 0644) == 0; }, "Config.cfg", fs::file_type::fifo,
            "not a regular file" },
        { "a folder", [] { return fs::create_directory("Config.cfg"); }, "Config.cfg", fs::file_type::directory,
            "is a folder" },
        { "a link to itself", [] { return Link("Config.cfg"); }, "Config.cfg", fs::file_type::symlink,
            std::strerror(ELOOP) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : { "Config.cfg", "zero", "pipe", "folder" })
            fs::remove_all(name);
        if (!c.make()) {
            std::printf("skipped \"%s\": this user cannot make it\n", c.what);
            continue;
        }
        const std::string messages = Captured([] { EXPECT_FALSE(SaveConfigTo("Config.cfg")); });
        EXPECT_NE(messages.find(Absolute(c.target)), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.reason), std::string::npos) << messages;
        EXPECT_EQ(fs::symlink_status(c.target).type(), c.type);
        EXPECT_TRUE(SaveLeftovers(".").empty());
    }
}

// Start-up clears away what a save cut short left, and nothing else: a file of the old
// temporary name, names that only look like the game's, a folder, and the file of a save that
// is still running stay.
TEST_F(ConfigFile, StartUpRemovesOnlyTheGamesOwnLeftovers)
{
    MusicVolume = 75;
    fs::create_directory("kept");
    fs::create_symlink("kept/Settings.cfg", "Config.cfg");
    ASSERT_TRUE(SaveConfigTo("Config.cfg"));
    const std::vector<std::string> removed = { "Config.cfg.save-Ab12Cd", "kept/Settings.cfg.save-0z9Y8x" };
    const std::vector<std::string> kept = { "Config.cfg.tmp", "Config.cfg.save-Ab12C",
        "Config.cfg.save-Ab12Cd9", "Config.cfg.save-Ab-2Cd", "Other.cfg.save-Ab12Cd", "kept/Config.cfg.save-Ab12Cd",
        "Config.cfg.save-Busy00" };
    for (const auto& name : removed)
        WriteWholeFile(name, "half a fi");
    for (const auto& name : kept)
        WriteWholeFile(name, "not the game's to remove");
    fs::create_directory("Config.cfg.save-Folder");
    fs::create_directory("kept/Settings.cfg.tmp");
    const int busy = ::open("Config.cfg.save-Busy00", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    SetProfileDefaults();
    LoadConfig();
    ::close(busy);
    EXPECT_EQ(MusicVolume, 75);
    for (const auto& name : removed)
        EXPECT_FALSE(fs::exists(name)) << name;
    for (const auto& name : kept)
        EXPECT_EQ(ReadWholeFile(name), "not the game's to remove") << name;
    EXPECT_TRUE(fs::is_directory("Config.cfg.save-Folder"));

    // A folder of the name the temporary file once had blocked every save; now it is a name.
    EXPECT_TRUE(fs::is_directory("kept/Settings.cfg.tmp"));
    EXPECT_TRUE(SaveConfigTo("Config.cfg"));
}

// Only a regular file of a settings file's size is read; anything else is named on standard
// error with the reason and the defaults stay.
TEST_F(ConfigFile, ASpecialOrOversizedFileIsRefusedWithItsReason)
{
    std::string manyLines;
    for (int i = 0; i < 40000; ++i)
        manyLines += "ABCD\r\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
    };
    std::vector<Case> cases;
    for (const SpecialFileCase& c : SpecialFileCases)
        cases.push_back({ c.Name, [kind = c.Kind] { MakeSpecialFile("Config.cfg", kind, FileLimits::SettingsScan); },
            c.Reason });
    cases.push_back({ "too many lines", [&] { WriteWholeFile("Config.cfg", manyLines); }, "too large" });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("Config.cfg");
        c.make();
        SetProfileDefaults();
        const std::string messages = Captured([] { EXPECT_FALSE(LoadConfigFrom("Config.cfg")); });
        EXPECT_NE(messages.find("Config.cfg"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.reason), std::string::npos) << messages;
        EXPECT_EQ(MusicVolume, 250);
        EXPECT_EQ(PlayerCount, 0);
    }
    fs::remove_all("Config.cfg");
}

// One over-long line makes a file larger than a settings file, but its lines, each cut to
// what a line can hold, are not: it is read, and its profiles survive.
TEST_F(ConfigFile, AnOverlongLineCostsOnlyItsOwnValue)
{
    std::string text = PlayersFile();
    const size_t country = [&] {
        size_t at = 0;
        for (int line = 0; line < 4; ++line)
            at = text.find("\r\n", at) + 2;
        return at;
    }();
    text.insert(country, std::string(10'000'000, 'W'));
    WriteWholeFile("Config.cfg", text);
    ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
    ExpectPlayersFileRead();
    EXPECT_LE(Country.size(), 24u);
    ASSERT_TRUE(SaveConfigTo("Config.cfg"));
    EXPECT_LT(fs::file_size("Config.cfg"), 4096u);
    EXPECT_FALSE(fs::exists("Config.cfg.refused"));
}

// A file the start-up could not read is never overwritten: the first save keeps it aside,
// under a name no other file has, and says so once.
TEST_F(ConfigFile, AFileRefusedAtStartUpIsKeptAsideBeforeTheFirstSave)
{
    for (const bool earlierCopy : { false, true }) {
        SCOPED_TRACE(earlierCopy ? "an earlier copy kept aside" : "the first copy kept aside");
        for (const auto& name : { "Config.cfg", "Config.cfg.refused", "Config.cfg.refused-2" })
            fs::remove(name);
        if (earlierCopy)
            WriteWholeFile("Config.cfg.refused", "an earlier one");
        const std::string aside = earlierCopy ? "Config.cfg.refused-2" : "Config.cfg.refused";
        ASSERT_TRUE(MakeSpecialFile("Config.cfg", SpecialFile::Oversized, FileLimits::SettingsScan));
        const auto size = fs::file_size("Config.cfg");
        EXPECT_FALSE(LoadConfigFrom("Config.cfg"));

        Country = "Fiji";
        const std::string first = Captured([] { EXPECT_TRUE(SaveConfigTo("Config.cfg")); });
        EXPECT_NE(first.find(Absolute(aside)), std::string::npos) << first;
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(fs::file_size(aside), size);
        if (earlierCopy) {
            EXPECT_EQ(ReadWholeFile("Config.cfg.refused"), "an earlier one");
        }
        SetProfileDefaults();
        ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
        EXPECT_EQ(Country, "Fiji");

        const std::string second = Captured([] { EXPECT_TRUE(SaveConfigTo("Config.cfg")); });
        EXPECT_EQ(second, "");
        EXPECT_EQ(fs::exists("Config.cfg.refused-2"), earlierCopy);
        EXPECT_FALSE(fs::exists("Config.cfg.refused-3"));
    }
}

// What the permissions say to a player who is not root: a file they cannot read is kept
// aside, one they cannot write is left alone, and one they can write in a folder they cannot
// is written in place.
TEST_F(ConfigFile, APlayersPermissionsDecideWhatASaveDoes)
{
    struct Case {
        const char* what;
        bool folderWritable;
        mode_t mode;
        bool loads;
        bool saves;
        const char* reason; // what the save says, when it says anything
    };
    const Case cases[] = {
        { "unreadable", true, 0000, false, true, "kept as" },
        { "read-only", true, 0444, true, false, "read-only" },
        { "writable in a read-only folder", false, 0644, true, true, nullptr },
        { "read-only in a read-only folder", false, 0444, true, false, "read-only" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir.Path() / "player";
        fs::permissions(dir.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        fs::remove_all(folder);
        fs::create_directory(folder);
        WriteWholeFile((folder / "Config.cfg").string(), PlayersFile());
        GiveToPlayer(folder / "Config.cfg");
        ASSERT_EQ(::chmod((folder / "Config.cfg").c_str(), c.mode), 0);
        if (c.folderWritable)
            GiveToPlayer(folder);
        else if (::geteuid() != 0)
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        struct stat before {};
        ASSERT_EQ(::stat((folder / "Config.cfg").c_str(), &before), 0);

        std::string problems;
        testing::internal::CaptureStderr();
        const PlayerRun run = RunAsPlayer([&]() -> std::string {
            if (::chdir(folder.c_str()) != 0)
                return "cannot enter the player's folder";
            std::string wrong;
            if (LoadConfigFrom("Config.cfg") != c.loads)
                wrong += "loading went the wrong way; ";
            Country = "Togo";
            if (SaveConfigTo("Config.cfg") != c.saves)
                wrong += "saving went the wrong way; ";
            SetProfileDefaults();
            const bool read = ::access("Config.cfg", R_OK) == 0 && LoadConfigFrom("Config.cfg");
            if (c.saves && (!read || Country != "Togo" || (c.loads && PlayerCount != 3)))
                wrong += "the saved settings do not read back; ";
            return wrong;
        }, problems);
        const std::string messages = testing::internal::GetCapturedStderr();
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        if (run == PlayerRun::Skipped)
            GTEST_SKIP() << "cannot run as a player who is not root";
        EXPECT_EQ(problems, "") << messages;
        if (c.reason) {
            EXPECT_NE(messages.find(c.reason), std::string::npos) << messages;
            EXPECT_NE(messages.find((folder / "Config.cfg").string()), std::string::npos) << messages;
        }
        struct stat after {};
        if (c.mode == 0000) {
            ASSERT_EQ(::stat((folder / "Config.cfg.refused").c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_size, before.st_size);
        } else {
            ASSERT_EQ(::stat((folder / "Config.cfg").c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the file is the same one, written in place or not at all";
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            if (!c.saves) {
                EXPECT_EQ(ReadWholeFile((folder / "Config.cfg").string()), PlayersFile());
            }
        }
        EXPECT_TRUE(SaveLeftovers(folder).empty());
    }
}

} // namespace
} // namespace vosk::test
