#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "app/DrawTable.h"
#include "app/LevelInfo.h"
#include "board/TGameEngine.h"
#include "platform/Clock.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreImage.h"
#include "platform/gui/TGuiControl.h"
#include "platform/gui/TGuiTaskbar.h"

using namespace vosk;

namespace {

std::string Recorded(const std::vector<TDrawStep>& steps)
{
    std::string out;
    for (TDrawStep s : steps)
        out += std::string(out.empty() ? "" : ", ") + DrawStepName(s);
    return out;
}

} // namespace

class DrawTable : public FormFixture {
protected:
    std::string StepsFor(int state, bool showEndGame)
    {
        std::vector<TDrawStep> steps;
        form->DrawRecorder = &steps;
        form->ShowEndGame = showEndGame;
        GameState = TGameState(state);
        form->DeviceRender();
        form->DrawRecorder = nullptr;
        return Recorded(steps);
    }
};

// What each state's render draws, in order, on a recording of the steps that ran.
TEST_F(DrawTable, StepsRunInTheOrderOfEachState)
{
    const std::string menu = "move(dt), purge, sprites, title, gui, cursor";
    const std::string closing = "purge, sprites, move(0.001), gui, cursor";
    const std::array<std::string, GameStateCount> expected = {
        /* 0 gsExitToMenu */ "move(0.001), purge, sprites, bar, cursor move, gui, cursor",
        /* 1 */ menu,
        /* 2 */ menu,
        /* 3 gsLogo */ "move(0.001), purge, sprites, cursor",
        /* 4 gsMainMenu */ "move(dt), purge, sprites, title, logo_zqvw, gui, cursor",
        /* 5 */ menu,
        /* 6 gsHelp */ "move(0.001), purge, sprites, gui, title, help again, cursor",
        /* 7 */ menu, /* 8 */ menu, /* 9 */ menu, /* 10 */ menu, /* 11 */ menu,
        /* 12 gsLevel */ "move(dt), purge, sprites, gui, bar, particles(10dt), cursor",
        /* 13 gsGameOver */ "move(0.001), purge, sprites, particles(0.01), gui, cursor",
        /* 14 */ menu,
        /* 15 gsStageComplete */ "purge, sprites, move(0.001), gui, particles(0.01), level target, cursor",
        /* 16 gsPause */ "purge, sprites, bar, cursor move, pause text, cursor",
        /* 17 */ menu, /* 18 */ menu, /* 19 */ menu,
        /* 20 gsYourScore */ closing,
        /* 21 gsSendScore */ closing,
        /* 22 */ menu, /* 23 */ menu,
        /* 24 gsFinal */ "move(0.001), purge, sprites, endgame, cursor move, particles update(0.01), cursor",
        /* 25 gsCountry */ closing,
        /* 26 gsExitScreen */ "move(dt), share update, share draw, cursor",
        /* 27 gsSpeech */ "move(0.001), purge, sprites, gui, speech again, cursor",
        /* 28 gsHowToPlay */ "move(dt), purge, sprites, gui, howtoplay page, particles(10dt), cursor",
    };
    for (int state = 0; state < GameStateCount; ++state)
        EXPECT_EQ(StepsFor(state, false), expected[state]) << GameStateName(state);
    // Any id above the table draws like the menus.
    EXPECT_EQ(StepsFor(200, false), menu);
}

TEST_F(DrawTable, EndPictureOnTheClosingScreens)
{
    const std::string endPicture = "endgame, gui, cursor move, cursor";
    for (int state : { gsYourScore, gsSendScore, gsCountry })
        EXPECT_EQ(StepsFor(state, true), endPicture) << GameStateName(state);
    // Elsewhere the flag changes nothing.
    EXPECT_EQ(StepsFor(gsLevel, true), StepsFor(gsLevel, false));
    EXPECT_EQ(StepsFor(gsFinal, true), StepsFor(gsFinal, false));
}

class FrameStep : public FormFixture {
protected:
    void SetUp() override
    {
        Clock::UseVirtual();
        FormFixture::SetUp();
        GameState = gsMainMenu;
    }
};

TEST_F(FrameStep, ZeroOnTheFirstRenderAndWhenTheClockStands)
{
    form->DeviceRender();
    EXPECT_EQ(form->FrameStep(), 0.0f);
    EXPECT_EQ(form->LastFrameTick, GetTickCount());

    form->DeviceRender(); // same millisecond
    EXPECT_EQ(form->FrameStep(), 0.0f);

    Clock::Advance(1000);
    form->DeviceRender();
    EXPECT_EQ(form->FrameStep(), 0.001f);

    Clock::Advance(250000); // a long stall is still one step
    form->DeviceRender();
    EXPECT_EQ(form->FrameStep(), 0.001f);

    Clock::Advance(500); // less than a millisecond may not advance the count
    form->DeviceRender();
    const float dt = form->FrameStep();
    EXPECT_TRUE(dt == 0.0f || dt == 0.001f);
}

TEST_F(FrameStep, TickCountWrapsModulo32Bits)
{
    // A previous tick "ahead" of now is a wrapped count: the difference is huge, not negative.
    form->LastFrameTick = GetTickCount() + 5;
    form->DeviceRender();
    EXPECT_EQ(form->FrameStep(), 0.001f);
}

class LevelClock : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        std::array<TGlyph, 256> glyphs {};
        font = form->Fonts.Add(std::make_unique<TAsphyreFont>("VerdanaIB[Aa]16_time", 16, 12, glyphs, nullptr));
        ASSERT_TRUE(form->GuiBase->Taskbar().LoadFromText(
            R"({"version": 1, "forms": [{"class": "TGuiForm", "name": "scr_other"},
                {"class": "TGuiForm", "name": "scr_LevelMix"}]})", "test"));
        levelMix = form->GuiBase->FindControl("scr_LevelMix");
        ASSERT_NE(levelMix, nullptr);
        form->SoundRecorder = &sounds;
        engine = std::make_unique<TGameEngine>();
        Engine = engine.get();
        CurrentLevel = 5;
        GameState = gsLevel;
        form->Timer1.SetEnabled(true);
    }
    void TearDown() override
    {
        CurrentLevel = 1;
        Engine = nullptr;
        engine.reset();
        FormFixture::TearDown();
    }

    std::unique_ptr<TGameEngine> engine;
    TAsphyreFont* font = nullptr;
    TGuiControl* levelMix = nullptr;
    std::vector<std::string> sounds;
};

// From eleven seconds left: each tick takes one; from ten down the warning plays and the time
// font pulses; at three the level's form is hidden and sent back; the tick after zero stops
// the clock.
TEST_F(LevelClock, TheLastElevenTicks)
{
    Levels[CurrentLevel].TimeLeft = 12;
    for (int expected = 11; expected >= 0; --expected) {
        sounds.clear();
        form->Timer1Timer();
        const int t = Levels[CurrentLevel].TimeLeft;
        ASSERT_EQ(t, expected);
        if (t <= 10) {
            EXPECT_EQ(sounds, std::vector<std::string>({ "timeending" })) << "T " << t;
            EXPECT_EQ(font->Scale, t % 2 == 0 ? 1.2f : 1.0f) << "T " << t;
        } else {
            EXPECT_TRUE(sounds.empty());
            EXPECT_EQ(font->Scale, 1.0f);
        }
        EXPECT_EQ(levelMix->Visible, t > 3) << "T " << t;
        if (t == 3) {
            EXPECT_EQ(form->GuiBase->Taskbar().IndexOf(levelMix), 0);
        }
        EXPECT_TRUE(form->Timer1.Enabled());
        EXPECT_EQ(engine->TimeOut, 0);
    }
    sounds.clear();
    form->Timer1Timer();
    EXPECT_EQ(Levels[CurrentLevel].TimeLeft, 0);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(engine->TimeOut, 1);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(LevelClock, CountsOnlyDuringLevelPlay)
{
    for (TGameState state : { gsPause, gsExitToMenu, gsHowToPlay, gsMainMenu }) {
        GameState = state;
        Levels[CurrentLevel].TimeLeft = 7;
        form->Timer1Timer();
        EXPECT_EQ(Levels[CurrentLevel].TimeLeft, 7) << GameStateName(state);
        EXPECT_TRUE(sounds.empty());
    }
}

// The clock as the message loop drives it: a five-second stall (the process stopped, the
// machine loaded) costs the level one second, and the clock goes on a second at a time.
TEST_F(LevelClock, AStallCostsTheLevelOneSecond)
{
    Clock::UseVirtual();
    form->Timer1.SetEnabled(false);
    form->Timer1.SetEnabled(true);
    Levels[CurrentLevel].TimeLeft = 60;
    Clock::Advance(5000000);
    form->Timer1.Poll();
    EXPECT_EQ(Levels[CurrentLevel].TimeLeft, 59);
    Clock::Advance(999999);
    form->Timer1.Poll();
    EXPECT_EQ(Levels[CurrentLevel].TimeLeft, 59);
    Clock::Advance(1);
    form->Timer1.Poll();
    EXPECT_EQ(Levels[CurrentLevel].TimeLeft, 58);
}

using KeyReleased = FormFixture;

TEST_F(KeyReleased, EachReleaseIsSeenByOneFrame)
{
    form->FormKeyUp(27, 0);
    form->FormKeyUp(27, 0); // twice between frames counts once
    form->FormKeyDown(13, 0); // a key held down gives nothing
    EXPECT_TRUE(form->KeyReleased[27]);
    EXPECT_FALSE(form->KeyReleased[13]);

    GameState = gsMenuLeft; // a frame whose state has no steps still clears the flags
    form->TimerTimer();
    EXPECT_FALSE(form->KeyReleased[27]);

    form->FormKeyUp(255, 0);
    form->FormKeyUp(256, 0);
    form->FormKeyUp(0xFFFF, 0);
    EXPECT_TRUE(form->KeyReleased[255]);
    EXPECT_FALSE(form->KeyReleased[0]); // 256 does not wrap onto 0
    form->ClearKeyReleased();
    for (bool flag : form->KeyReleased)
        EXPECT_FALSE(flag);
}
