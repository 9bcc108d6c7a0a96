#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "HostileFiles.h"
#include "TempDir.h"
#include "app/TForm1.h"
#include "platform/DesktopSignals.h"
#include "platform/FileRead.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/TApplication.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/KeySets.h"

using namespace vosk;
namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::string>> Spawned;

bool RecordSpawn(const std::vector<std::string>& argv)
{
    Spawned.push_back(argv);
    return true;
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

void CopyGameData(const std::vector<std::string>& archives)
{
    fs::create_directories("Data");
    for (const std::string& name : archives) {
        const fs::path source = fs::path(VOSK_GAME_DIR) / "Data" / name;
        ASSERT_TRUE(fs::exists(source)) << source << " is built with the game";
        fs::copy_file(source, fs::path("Data") / name);
    }
}

} // namespace

class Startup : public testing::Test {
protected:
    void SetUp() override
    {
        Spawned.clear();
        SetSpawnFunction(RecordSpawn);
        form = std::make_unique<TForm1>();
        Form1 = form.get();
    }
    void TearDown() override
    {
        form.reset();
        Form1 = nullptr;
        SetSpawnFunction(nullptr);
    }

    // Runs the start-up and returns what it wrote on standard error.
    std::string Create()
    {
        testing::internal::CaptureStderr();
        form->FormCreate();
        return testing::internal::GetCapturedStderr();
    }

    void ExpectCleanFailure(const std::string& err, const std::string& culprit)
    {
        EXPECT_FALSE(form->Created());
        EXPECT_NE(err.find("Failed to initialize device!"), std::string::npos) << err;
        EXPECT_NE(err.find(culprit), std::string::npos) << err;
        EXPECT_FALSE(form->Timer.Enabled);
        EXPECT_EQ(GameState, gsExitToMenu); // no screen was entered
        EXPECT_EQ(Engine, nullptr);
        form->FormDestroy();
        EXPECT_FALSE(fs::exists("Config.cfg"));
        EXPECT_TRUE(Spawned.empty()) << "play.url must not be opened";
    }

    std::unique_ptr<TForm1> form;
};

// Each archive missing or broken in turn: the error box, the archive's own reason, and an
// end that writes and opens nothing.
TEST_F(Startup, AMissingOrBrokenArchiveEndsCleanly)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Present;
        const char* Broken; // written as garbage
        const char* Culprit;
    };
    const Case cases[] = {
        { "no data", {}, nullptr, "data.zqv" },
        { "no gdata", { "data.zqv", "data1.zqv" }, nullptr, "gdata.zqv" },
        { "no data1", { "data.zqv", "gdata.zqv" }, nullptr, "data1.zqv" },
        { "broken gdata", { "data.zqv", "data1.zqv" }, "gdata.zqv", "gdata.zqv" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir("startup-fail");
        CopyGameData(c.Present);
        if (c.Broken)
            WriteFile(fs::path("Data") / c.Broken, "this is no archive");
        WriteFile("play.url", "[InternetShortcut]\r\nURL=http://example.invalid/\r\n");
        ExpectCleanFailure(Create(), c.Culprit);
        form = std::make_unique<TForm1>();
        Form1 = form.get();
    }
}

// A folder, FIFO, endless device or oversized file in an archive's place is a broken archive:
// the start fails with its reason and does not hang, crash or eat memory.
TEST_F(Startup, ASpecialFileInPlaceOfAnArchiveEndsCleanly)
{
    const char* const archives[] = { "data.zqv", "gdata.zqv", "data1.zqv" };
    int turn = 0;
    for (const SpecialFileCase& c : SpecialFileCases) {
        // Each kind takes the place of a different archive in turn.
        const char* culprit = archives[turn++ % 3];
        SCOPED_TRACE(std::string(c.Name) + " as " + culprit);
        TempDir dir("startup-special");
        CopyGameData({ "data.zqv", "gdata.zqv", "data1.zqv", "gfx.zqv" });
        ASSERT_TRUE(MakeSpecialFile(fs::path("Data") / culprit, c.Kind, FileLimits::ArchiveFile));
        const std::string err = Create();
        EXPECT_NE(err.find(c.Reason), std::string::npos) << err;
        ExpectCleanFailure(err, culprit);
        form = std::make_unique<TForm1>();
        Form1 = form.get();
    }
}

// Without its UI file the game has no controls and could not even be left: that is a failed
// start, with the UI file's own reason.
TEST_F(Startup, AMissingOrBrokenUiFileEndsCleanly)
{
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        const char* Reason;
    };
    std::vector<Case> cases = {
        { "missing", [](const fs::path&) {}, "no such file" },
        { "not a UI file", [](const fs::path& p) { WriteFile(p, "this is no UI file"); }, "gfx.zqv:1" },
        { "no forms", [](const fs::path& p) { WriteFile(p, "{\"version\":1}"); }, "gfx.zqv" },
    };
    for (const SpecialFileCase& c : SpecialFileCases)
        cases.push_back({ c.Name,
            [kind = c.Kind](const fs::path& p) { MakeSpecialFile(p, kind, FileLimits::TextFile); }, c.Reason });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir("startup-ui");
        CopyGameData({ "data.zqv", "gdata.zqv", "data1.zqv" });
        c.Make(fs::path("Data") / "gfx.zqv");
        WriteFile("play.url", "[InternetShortcut]\r\nURL=http://example.invalid/\r\n");
        const std::string err = Create();
        EXPECT_NE(err.find(c.Reason), std::string::npos) << err;
        EXPECT_EQ(form->GuiBase->Taskbar().ChildCount(), 0);
        ASSERT_FALSE(form->GuiBase->Taskbar().Problems().empty());
        EXPECT_EQ(Occurrences(err, form->GuiBase->Taskbar().Problems().front().Reason), 1u) << "said once: " << err;
        ExpectCleanFailure(err, "gfx.zqv");
        form = std::make_unique<TForm1>();
        Form1 = form.get();
    }
}

// Songs and effects are not needed to play: a special file in their place leaves that sound
// silent, says why, and the game starts.
TEST_F(Startup, SpecialSoundFilesAreSkippedAndTheGameStarts)
{
    TempDir dir("startup-sounds");
    CopyGameData({ "data.zqv", "gdata.zqv", "data1.zqv", "gfx.zqv" });
    fs::create_directories("Sounds");
    const char* const songs[] = { "1.xm", "2.xm", "3.xm" };
    const char* const effects[] = { "check.wav", "lineready.wav", "startlevel.wav", "gameover.wav" };
    for (size_t i = 0; i < std::size(SpecialFileCases); ++i) {
        const SpecialFile kind = SpecialFileCases[i].Kind;
        if (i < std::size(songs)) {
            ASSERT_TRUE(MakeSpecialFile(fs::path("Sounds") / songs[i], kind, FileLimits::SoundFile));
        }
        ASSERT_TRUE(MakeSpecialFile(fs::path("Sounds") / effects[i], kind, FileLimits::SoundFile));
    }
    const std::string err = Create();
    ASSERT_TRUE(form->Created()) << err;
    EXPECT_EQ(GameState, gsLogo);
    EXPECT_EQ(MenuMusic, nullptr);
    EXPECT_EQ(LevelMusic, nullptr);
    EXPECT_EQ(ScoreMusic, nullptr);
    for (size_t i = 0; i < std::size(effects); ++i)
        EXPECT_EQ(form->Sounds[i].Stream, nullptr) << effects[i];
    for (const char* name : { "1.xm", "2.xm", "3.xm", "check.wav", "gameover.wav" })
        EXPECT_NE(err.find(name), std::string::npos) << name << ": " << err;
    form->FormDestroy();
}

TEST_F(Startup, AFailedStartLeavesTheSettingsFileAlone)
{
    TempDir dir("startup-keep");
    CopyGameData({ "data.zqv", "data1.zqv" });
    const std::string settings = "ABCDEFGH\r\nIJKLMNOP\r\n";
    WriteFile("Config.cfg", settings);
    const std::string err = Create();
    EXPECT_FALSE(form->Created());
    EXPECT_NE(err.find("gdata.zqv"), std::string::npos) << err;
    form->FormDestroy();
    std::ifstream in("Config.cfg", std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, settings);
}

TEST_F(Startup, FirstRunWithoutSettingsFile)
{
    TempDir dir("startup-ok");
    CopyGameData({ "data.zqv", "gdata.zqv", "data1.zqv", "gfx.zqv" });
    Create();
    ASSERT_TRUE(form->Created());
    EXPECT_EQ(GameState, gsLogo);
    EXPECT_TRUE(form->Timer.Enabled);
    EXPECT_EQ(MusicVolume, 250);
    EXPECT_EQ(EffectsVolume, 250);
    EXPECT_TRUE(UseAntialias);
    EXPECT_FALSE(UseFullScreen);
    EXPECT_TRUE(form->Device.Windowed());
    EXPECT_EQ(PlayerCount, 0);
    EXPECT_EQ(PlayerName, "");
    EXPECT_EQ(KeyCount, 4);
    EXPECT_EQ(HighScores[1].Name[1], "Anonymous");
    EXPECT_EQ(HighScores[10].Score[3], "100");
    EXPECT_EQ(form->GetScore(), 0);
    EXPECT_EQ(WindowFrameX, 12);
    EXPECT_EQ(WindowFrameY, 25);
    EXPECT_NE(Engine, nullptr);
    EXPECT_NE(Cursor, nullptr);
    EXPECT_NE(ParticleManager, nullptr);
    ASSERT_NE(FreeKeys, nullptr);
    EXPECT_EQ(&FreeKeys->Chars, &form->FreeCharKeys);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // The default bindings take the arrows and Space out of the special keys only.
    EXPECT_EQ(form->FreeCharKeys, CharKeySet);
    for (int k : { 32, 37, 38, 39 })
        EXPECT_FALSE(form->FreeSpecialKeys.test(k)) << k;
    EXPECT_TRUE(form->FreeSpecialKeys.test(40));

    // Closing the window on the logo does nothing.
    EXPECT_FALSE(form->FormCloseQuery());
    EXPECT_EQ(GameState, gsLogo);

    // A granted close opens the link file when there is one.
    WriteFile("play.url", "[InternetShortcut]\r\nURL=http://example.invalid/play\r\n");
    form->FormClose();
    ASSERT_EQ(Spawned.size(), 1u);
    form->FormDestroy();
    EXPECT_EQ(Engine, nullptr);
    EXPECT_EQ(ParticleManager, nullptr);
}

TEST_F(Startup, ClosingWithoutALinkFileOpensNothing)
{
    TempDir dir("startup-nolink");
    form->FormClose();
    EXPECT_TRUE(Spawned.empty());
}

using BoundKeys = FormFixture;

TEST_F(BoundKeys, BoundCodesLeaveTheFreeSets)
{
    struct Case {
        std::vector<uint16_t> Codes;
        std::vector<int> TakenSpecial;
        std::string TakenChars;
    };
    const Case cases[] = {
        { { 39, 37, 32, 38 }, { 39, 37, 32, 38 }, "" },
        { { 97 }, {}, "A" },        // 'a' upper-cased
        { { 65, 9 }, { 9 }, "A" },
        { { 256 + 'q' }, {}, "Q" }, // only the low byte counts
        { { 13, 200, 27 }, {}, "" }, // neither special nor a bindable character
        { { 112 }, {}, "P" },       // F1's code is the letter p's
        { { '0', '`', '\\', 46 }, { 46 }, "0`\\" },
    };
    for (const Case& c : cases) {
        form->FreeCharKeys = CharKeySet;
        form->FreeSpecialKeys = SpecialKeySet;
        KeyCount = int32_t(c.Codes.size());
        for (size_t i = 0; i < c.Codes.size(); ++i)
            KeyCodes[int(i)] = c.Codes[i];
        form->TakeBoundKeys();
        TKeySet special = SpecialKeySet;
        for (int k : c.TakenSpecial)
            special.reset(k);
        TKeySet chars = CharKeySet;
        for (char ch : c.TakenChars)
            chars.reset(uint8_t(ch));
        EXPECT_EQ(form->FreeSpecialKeys, special) << c.Codes[0];
        EXPECT_EQ(form->FreeCharKeys, chars) << c.Codes[0];
    }
    SetProfileDefaults();
}

// How the program ends from the message loop: the desktop's quit (a signal, a logout) against
// the window's close box.
namespace {

class Quit : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SetSpawnFunction(RecordSpawn);
    }
    void TearDown() override
    {
        SetSpawnFunction(nullptr);
        Application = nullptr;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        FormFixture::TearDown();
    }
};

// How a case reaches the loop: an event in SDL's queue, or a signal raised.
using TSend = std::function<void()>;

TSend Push(SDL_Event e)
{
    return [e]() mutable { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
}

TSend DesktopQuit()
{
    SDL_Event e {};
    e.type = SDL_QUIT;
    return Push(e);
}

TSend CloseBox()
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return Push(e);
}

TSend Raise(int signal)
{
    return [signal] { ASSERT_EQ(std::raise(signal), 0); };
}

} // namespace

// A desktop quit saves the settings and ends, from any screen, without the exit screen or a
// link; the close box keeps going through the form's close rule. The desktop's signals, the
// terminal's hang-up among them, are each such a quit.
TEST_F(Quit, TheDesktopQuitSavesAndEndsTheCloseBoxAsks)
{
    struct Case {
        std::string What;
        TSend Send;
        TGameState From;
        bool Ends;
        bool Saves;
        bool OpensLink;
        TGameState After;
    };
    std::vector<Case> cases = {
        { "desktop quit on the main menu", DesktopQuit(), gsMainMenu, true, true, false, gsMainMenu },
        { "desktop quit in a level", DesktopQuit(), gsLevel, true, true, false, gsLevel },
        { "desktop quit on the logo", DesktopQuit(), gsLogo, true, true, false, gsLogo },
        { "desktop quit in the exit question", DesktopQuit(), gsExitGame, true, true, false, gsExitGame },
        { "desktop quit on the exit screen", DesktopQuit(), gsExitScreen, true, true, false, gsExitScreen },
        { "close box on the main menu", CloseBox(), gsMainMenu, false, false, false, gsExitGame },
        { "close box in a level", CloseBox(), gsLevel, false, false, false, gsExitToMenu },
        { "close box on the logo", CloseBox(), gsLogo, false, false, false, gsLogo },
        // No exit screen was built, so there is no countdown: the close is granted.
        { "close box on the exit screen", CloseBox(), gsExitScreen, true, true, true, gsExitScreen },
    };
    for (int signal : TDesktopSignals::Caught)
        for (TGameState screen : { gsLevel, gsMainMenu, gsLogo, gsPause })
            cases.push_back({ std::string(strsignal(signal)) + " on " + GameStateName(screen), Raise(signal), screen,
                true, true, false, screen });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir dir("quit");
        std::ofstream("play.url", std::ios::binary) << "[InternetShortcut]\r\nURL=https://play.example/\r\n";
        Spawned.clear();
        TApplication app;
        Application = &app;
        app.SetForm(form.get(), nullptr);
        GameState = c.From;

        // The loop stops reading at the quit; what SDL left queued after it is no part of this case.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        c.Send();
        app.PumpEvents();

        EXPECT_EQ(app.Terminated(), c.Ends);
        EXPECT_EQ(fs::exists("Config.cfg"), c.Saves);
        EXPECT_EQ(!Spawned.empty(), c.OpensLink);
        EXPECT_EQ(GameState, c.After) << GameStateName(GameState);
        Application = nullptr;
    }
}

// The handlers last as long as the application: SDL's own, or whatever was there before,
// are back once it is gone.
TEST_F(Quit, TheApplicationPutsBackTheSignalHandlersItFound)
{
    struct sigaction before[3] {};
    for (size_t i = 0; i < 3; ++i)
        sigaction(TDesktopSignals::Caught[i], nullptr, &before[i]);
    {
        TApplication app;
        struct sigaction during {};
        sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, before[2].sa_handler);
    }
    for (size_t i = 0; i < 3; ++i) {
        struct sigaction after {};
        sigaction(TDesktopSignals::Caught[i], nullptr, &after);
        EXPECT_EQ(after.sa_handler, before[i].sa_handler) << strsignal(TDesktopSignals::Caught[i]);
    }
}
