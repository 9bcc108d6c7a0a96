// The game's own message box on a started game, driven through SDL's queue as the window
// delivers it: it holds its caller while the frame loop goes on under it, takes every key and
// click, and a desktop signal ends it and the game with the settings saved.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "platform/DesktopSignals.h"
#include "platform/Shell.h"
#include "platform/TApplication.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiMessageBox.h"
#include "profiles/PortalSettings.h"
#include "profiles/ProfileState.h"
#include "profiles/Settings.h"
#include "screens/GameState.h"
#include "screens/ScreenRoutines.h"

using namespace vosk;
namespace fs = std::filesystem;

namespace {

bool NoSpawn(const std::vector<std::string>&)
{
    return true;
}

void Push(SDL_Event e)
{
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(SDL_Keycode key)
{
    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
    e.type = SDL_KEYUP;
    Push(e);
}

void PushClick(int x, int y)
{
    SDL_Event e {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
}

void PushClickOn(const TGuiControl* control)
{
    ASSERT_NE(control, nullptr);
    const TRect r = control->GetScreenRect();
    PushClick((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

} // namespace

// The game as main() starts it, headless, in a folder of its own with the built game's data,
// the portal a closed port. Each frame the frame timer runs is counted, and OnFrame is told.
class RunningGame : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : { "Data", "Sounds" })
            fs::create_directory_symlink(fs::path(VOSK_GAME_DIR) / folder, folder);
        SetSpawnFunction(NoSpawn);
        m_portal = PortalSettings();
        PinPortalHost("127.0.0.1:9");
        Start();
    }
    void TearDown() override
    {
        Stop();
        PortalSettings() = m_portal;
        SetSpawnFunction(nullptr);
        SetProfileDefaults();
    }

    // The start-up as main() runs it, then the main menu.
    void Start()
    {
        app = std::make_unique<TApplication>();
        Application = app.get();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->FormCreate();
        ASSERT_TRUE(form->Created());
        app->SetForm(form.get(), &form->Device);
        app->SetFrameTimer(&form->Timer);
        app->AddTimer(&form->Timer1);
        m_frame = form->Timer.OnTimer;
        form->Timer.OnTimer = [this] {
            m_frame();
            ++Frames;
            if (OnFrame)
                OnFrame(Frames);
        };
        LeaveScreen(GameState);
        EnterScreen(gsMainMenu);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void Stop()
    {
        if (form)
            form->FormDestroy();
        form.reset();
        Form1 = nullptr;
        Application = nullptr;
        app.reset();
    }

    // Frames of the loop outside any box.
    void OuterFrames(int count)
    {
        for (int i = 0; i < count && !app->Terminated(); ++i) {
            app->PumpEvents();
            form->TimerTimer();
        }
    }

    TempDir dir { "message-box" };
    std::unique_ptr<TApplication> app;
    std::unique_ptr<TForm1> form;
    int Frames = 0;
    std::function<void(int frame)> OnFrame;

private:
    std::function<void()> m_frame;
    TPortalSettings m_portal;
};

// Enter, Esc, Space and a click on OK each answer the box; until then the caller waits and the
// frames go on. The answer is the box's alone: on the main menu, Esc released would otherwise
// open the exit question.
TEST_F(RunningGame, TheBoxHoldsItsCallerUntilAnsweredAndKeepsItsAnswer)
{
    struct Case {
        const char* What;
        std::function<void()> Answer;
    };
    const Case cases[] = {
        { "Enter", [] { PushKey(SDLK_RETURN); } },
        { "Esc", [] { PushKey(SDLK_ESCAPE); } },
        { "Space", [] { PushKey(SDLK_SPACE); } },
        { "a click on OK", [this] { PushClickOn(&form->MessageBox()->Button()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Frames = 0;
        int answeredAt = 0;
        OnFrame = [&](int frame) {
            ASSERT_NE(form->MessageBox(), nullptr);
            EXPECT_EQ(form->MessageBox()->Caption(), "Information");
            EXPECT_EQ(form->MessageBox()->Text(), "Can't connect to server!");
            if (frame == 5) {
                c.Answer();
                answeredAt = frame;
            }
        };
        ShowMessage("Information", "Can't connect to server!");
        OnFrame = nullptr;
        EXPECT_EQ(answeredAt, 5) << "the caller went on before the box was answered";
        EXPECT_EQ(Frames, answeredAt) << "no frame shows the box once it is answered";
        EXPECT_EQ(form->MessageBox(), nullptr);
        OuterFrames(3);
        EXPECT_EQ(GameState, gsMainMenu) << GameStateName(GameState);
        EXPECT_FALSE(app->Terminated());
    }
}

// While the box is up the screen behind it is out of reach: its buttons, its keys and the
// window's close box do nothing, and a key held down since before the box does not answer it.
TEST_F(RunningGame, NothingBehindTheBoxIsReachedWhileItIsUp)
{
    const TGuiControl* exit = form->GuiBase->FindControl("b_mainmenu_exit");
    ASSERT_NE(exit, nullptr);
    OnFrame = [&](int frame) {
        switch (frame) {
        case 2:
            PushClickOn(exit);
            break;
        case 3: {
            SDL_Event close {};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            Push(close);
            break;
        }
        case 4: {
            // Released only: it went down before the box.
            SDL_Event up {};
            up.type = SDL_KEYUP;
            up.key.keysym.sym = SDLK_RETURN;
            Push(up);
            PushKey(SDLK_p);
            break;
        }
        case 8:
            EXPECT_NE(form->MessageBox(), nullptr);
            EXPECT_EQ(GameState, gsMainMenu) << GameStateName(GameState);
            PushKey(SDLK_RETURN);
            break;
        default:
            break;
        }
    };
    ShowMessage("Information", "Can't connect to server!");
    OnFrame = nullptr;
    EXPECT_GE(Frames, 8);
    OuterFrames(3);
    EXPECT_EQ(GameState, gsMainMenu) << GameStateName(GameState);
    EXPECT_FALSE(app->Terminated());
}

// The whole way of a finished game whose score the portal cannot take: the yes answer records
// the score, the box says so over the high-score table, and a desktop signal then ends the
// box and the game at the next pass of the loop, with the new row in the settings file.
TEST_F(RunningGame, ASignalBehindTheBoxEndsTheGameWithTheNewScoreSaved)
{
    for (int signal : TDesktopSignals::Caught) {
        SCOPED_TRACE(strsignal(signal));
        if (app->Terminated()) {
            // A fresh game for each signal.
            Stop();
            fs::remove("Config.cfg");
            Start();
        }
        Difficulty = 1;
        PlayerName = "Mara";
        form->SetScore(5000);
        EnterScreen(gsSendScore);
        PushClickOn(form->GuiBase->FindControl("b_sendscore_yes"));
        Frames = 0;
        int raisedAt = 0;
        OnFrame = [&](int frame) {
            if (frame == 3 && form->MessageBox()) {
                EXPECT_EQ(GameState, gsHighScore) << GameStateName(GameState);
                std::raise(signal);
                raisedAt = frame;
            }
        };
        app->PumpEvents();
        OnFrame = nullptr;

        EXPECT_EQ(raisedAt, 3) << "no box was up";
        EXPECT_EQ(Frames, raisedAt) << "the next pass of the loop ends the box";
        EXPECT_EQ(form->MessageBox(), nullptr);
        EXPECT_TRUE(app->Terminated());
        ASSERT_TRUE(fs::exists("Config.cfg"));
        SetProfileDefaults();
        ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
        EXPECT_EQ(HighScores[1].Name[2], "Mara");
        EXPECT_EQ(HighScores[1].Score[2], "5000");
    }
}

// A box shown while another is up stands over it and is answered first; the one under it
// then takes the keys again.
TEST_F(RunningGame, ABoxShownFromInsideAnotherIsAnsweredFirst)
{
    std::vector<std::string> seen;
    bool inner = false;
    OnFrame = [&](int frame) {
        seen.push_back(form->MessageBox() ? form->MessageBox()->Text() : "none");
        if (frame == 2 && !inner) {
            inner = true;
            ShowMessage("Information", "second");
            seen.push_back("second answered");
        }
        if (frame == 4)
            PushKey(SDLK_RETURN);
        if (frame == 6)
            PushKey(SDLK_ESCAPE);
    };
    ShowMessage("Information", "first");
    OnFrame = nullptr;
    const std::vector<std::string> expected = { "first", "first", "second", "second", "second answered", "first",
        "first" };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(form->MessageBox(), nullptr);
    OuterFrames(2);
    EXPECT_EQ(GameState, gsMainMenu) << GameStateName(GameState);
}
