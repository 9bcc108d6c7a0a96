// The exit screen at run time: countdown, click delay, hover and clicks, the close rule.
#include "ShareFixture.h"

#include <memory>

#include "app/TForm1.h"
#include "platform/Input.h"
#include "platform/TApplication.h"
#include "platform/TAsphyreImage.h"
#include "screens/GameState.h"
#include "screens/ScreenRoutines.h"
#include "screens/Share.h"
#include "screens/SharePicture.h"

using namespace vosk;
namespace fs = std::filesystem;

namespace {

// Takes width before height, as the configuration file does, and swaps them for TShareRect, which
// keeps height first. Filling the struct directly in file order would turn a 160 by 60 button into
// one 60 wide and 160 high.
TShareRect Rect(int x, int y, int w, int h)
{
    return TShareRect { x, y, h, w };
}

} // namespace

// A main form without its start-up, whose exit screen is read from the fixture's files.
class ExitScreenFixture : public ShareFixture {
protected:
    // The base comes first, because it creates the folder and the files that the tests read. Form1
    // and GameState are globals, so they are set again for each test.
    void SetUp() override
    {
        ShareFixture::SetUp();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        GameState = gsMainMenu;
    }
    // The globals are cleared because they would outlive the objects they point to. Form1 is reset
    // only after the form is destroyed, and the base goes last since it removes the folder. The
    // pointer goes back to 0, 0 so that no later test starts with a button hovered.
    void TearDown() override
    {
        ShareScreen = nullptr;
        form.reset();
        Form1 = nullptr;
        TMouse::SetPos(0, 0);
        ShareFixture::TearDown();
    }
    // Writes the text, loads it into a new screen and makes that the global one. The result of
    // Load is not checked, so broken texts can be passed too. The returned reference ends with the
    // next call, which replaces the screen.
    TShareScreen& LoadScreen(const std::string& text)
    {
        WriteText("wdata/config.ini", text);
        screen = std::make_unique<TShareScreen>();
        screen->Load(nullptr);
        ShareScreen = screen.get();
        return *screen;
    }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<TShareScreen> screen;
};

// Both far edges belong to the button: with x from 100 and a width of 160, 260 still hovers and
// 261 does not. With y from 400 and a height of 60, 460 hovers and 461 does not.
TEST(ShareButton, HoverCoversTheNormalRectangleEdgesIncluded)
{
    // The arguments are the hover, normal and disabled rectangles, in that order. The other two
    // are tiny and lie at the origin, so only the normal one can produce these hits.
    TButton button(Rect(0, 0, 1, 1), Rect(100, 400, 160, 60), Rect(0, 0, 1, 1), "n", "h", "d", "x.url");
    struct Case {
        int X, Y;
        bool Hover;
    };
    for (const Case& c : { Case { 100, 400, true }, Case { 260, 460, true }, Case { 180, 430, true },
             Case { 99, 430, false }, Case { 261, 430, false }, Case { 180, 399, false }, Case { 180, 461, false } }) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        button.HitTestAt(c.X, c.Y);
        EXPECT_EQ(button.Hover, c.Hover);
    }
    // The pointer's own position is used by the plain hit test.
    TMouse::SetPos(150, 450);
    button.HitTest();
    EXPECT_TRUE(button.Hover);
    TMouse::SetPos(0, 0);
}

// Each face has its own X (normal 10, hover 20, disabled 30), so a face drawn in the wrong
// rectangle shows up. Enabled is looked at before Hover, and only the exit button has a disabled
// face: a disabled link shows its normal one.
TEST(ShareButton, FaceFollowsEnabledHoverAndCommand)
{
    struct Case {
        const char* What;
        const char* Command;
        bool Enabled, Hover;
        TButton::TFace Face;
        int X; // where that face is drawn
    };
    const Case cases[] = {
        { "link at rest", "a.url", true, false, TButton::TFace::Normal, 10 },
        { "link hovered", "a.url", true, true, TButton::TFace::Hover, 20 },
        { "exit while counting, hovered", "exit", false, true, TButton::TFace::Disabled, 30 },
        { "exit enabled, hovered", "exit", true, true, TButton::TFace::Hover, 20 },
        { "disabled link", "a.url", false, true, TButton::TFace::Normal, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TButton button(Rect(20, 0, 5, 5), Rect(10, 0, 5, 5), Rect(30, 0, 5, 5), "n.png", "h.png", "d.png", c.Command);
        // Overrides what the constructor chose from the command, to reach combinations such as a
        // disabled link.
        button.Enabled = c.Enabled;
        button.Hover = c.Hover;
        EXPECT_EQ(button.Face(), c.Face);
        EXPECT_EQ(button.FaceRect(button.Face()).X, c.X);
    }
    // The constructor disables a button whose command is exactly "exit". "exit.url" merely begins
    // with it and stays an enabled link.
    TButton exit(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), "n", "h", "d", "exit");
    EXPECT_FALSE(exit.Enabled);
    TButton link(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), "n", "h", "d", "exit.url");
    EXPECT_TRUE(link.Enabled);
}

TEST_F(ShareFixture, PicturesAreCutToTheButtonAndBrokenOnesGiveNothing)
{
    // Larger than the wanted 160 by 60 in both directions, so it has to be cut. "wdata/n1.png" is
    // 20 by 10 and keeps its size, as pictures are not enlarged.
    WritePicture("wdata/big.png", 300, 100, 0xFF0000FFu);
    WriteText("wdata/broken.png", "\x89PNG not really");
    struct Case {
        const char* File;
        int W, H;          // wanted
        int GotW, GotH;    // 0 when nothing loads
    };
    for (const Case& c : { Case { "wdata/big.png", 160, 60, 160, 60 }, Case { "wdata/n1.png", 160, 60, 20, 10 },
             Case { "wdata/big.png", 0, 60, 0, 0 }, Case { "wdata/broken.png", 160, 60, 0, 0 },
             Case { "wdata/none.png", 160, 60, 0, 0 } }) {
        SCOPED_TRACE(testing::Message() << c.File << " " << c.W << "x" << c.H);
        auto image = LoadSharePicture(c.File, c.W, c.H);
        // A null image is the expected result for a zero width, an undecodable file and a missing
        // file. The check also stops the test if the outcome is the wrong way round.
        ASSERT_EQ(image != nullptr, c.GotW > 0);
        if (image) {
            EXPECT_EQ(image->PatternSize().X, c.GotW);
            EXPECT_EQ(image->PatternSize().Y, c.GotH);
            // Byte 3 is the alpha of the first pixel, as pixels are stored red, green, blue,
            // alpha.
            EXPECT_EQ(image->Pixels()[3], 0xFF); // the cut keeps the picture, opaque
        }
    }
}

// Timer1Timer lowers the countdown by one per call, and EnableExitAtZero does nothing until it is
// 0. Ten ticks lead from 10 to 0.
TEST_F(ExitScreenFixture, CountdownStopsAtZeroAndThenEnablesTheExitButton)
{
    TShareScreen& s = LoadScreen(ValidConfig());
    ASSERT_TRUE(s.Valid);
    TButton* exit = s.Buttons->Next->Next;
    GameState = gsExitScreen;
    for (int second = 10; second > 0; --second) {
        EXPECT_EQ(s.Countdown, second);
        s.EnableExitAtZero();
        EXPECT_FALSE(exit->Enabled);
        form->Timer1Timer();
    }
    EXPECT_EQ(s.Countdown, 0);
    // One tick more must not take the countdown below zero, since the exit button is enabled at 0.
    form->Timer1Timer();
    EXPECT_EQ(s.Countdown, 0);
    s.EnableExitAtZero();
    EXPECT_TRUE(exit->Enabled);
    // Only the exit screen's clock counts it down.
    s.Countdown = 5;
    GameState = gsMainMenu;
    form->Timer1Timer();
    EXPECT_EQ(s.Countdown, 5);
}

// The first button covers x 100 to 260 and y 400 to 460, the moved second one x 150 to 310 and y
// 420 to 480. The point 200, 440 lies in both.
TEST_F(ExitScreenFixture, ClicksWaitForTheClickDelayThenTheFirstHoveredButtonTakesIt)
{
    // The second button lies over the first: both hover, the first in file order is clicked.
    TShareScreen& s = LoadScreen(
        Replace(ValidConfig(), "300 400 160 60", "150 420 160 60"));
    ASSERT_TRUE(s.Valid);
    GameState = gsExitScreen;
    TMouse::SetPos(200, 440);

    // A freshly loaded screen ignores clicks until Update has run four times. Each round clicks
    // before it updates, so the fourth click is still refused.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_GT(s.ClickDelay, 0);
        form->FormMouseUp(TMouseButton::mbLeft, 0, 200, 440);
        EXPECT_TRUE(Spawned().empty()) << "frame " << frame;
        s.Update();
    }
    EXPECT_EQ(s.ClickDelay, 0);
    // Another update leaves the delay at 0 instead of going negative.
    s.Update();
    EXPECT_EQ(s.ClickDelay, 0);
    EXPECT_TRUE(s.Buttons->Hover);
    EXPECT_TRUE(s.Buttons->Next->Hover);

    // The right mouse button works like the left one. The last argument of the spawned command is
    // the address from "wdata/site.url", which shows that the first button took the click.
    form->FormMouseUp(TMouseButton::mbRight, 0, 200, 440);
    ASSERT_EQ(Spawned().size(), 1u);
    EXPECT_EQ(Spawned()[0].back(), "https://one.example/");

    // Outside every button nothing happens.
    Spawned().clear();
    TMouse::SetPos(5, 5);
    form->FormMouseUp(TMouseButton::mbLeft, 0, 5, 5);
    EXPECT_TRUE(Spawned().empty());

    // A target deleted after start-up makes its button do nothing.
    fs::remove("wdata/site.url");
    // At x 120 only the first button is hit, as the second begins at 150. The target existed when
    // the configuration was checked, so the screen is still valid and the click itself has to cope
    // with the missing file.
    TMouse::SetPos(120, 410);
    form->FormMouseUp(TMouseButton::mbLeft, 0, 120, 410);
    EXPECT_TRUE(Spawned().empty());
}

// Closing can be asked for in three ways: the window's close query, the exit button and Esc. All
// are tried at countdown 2 and 1 and must be refused. "Config.cfg" is written by the close steps,
// so its absence proves that they did not run.
TEST_F(ExitScreenFixture, CloseIsGrantedOnlyOnceTheCountdownIsZero)
{
    TShareScreen& s = LoadScreen(Replace(ValidConfig(), "\r\n10\r\n", "\r\n2\r\n"));
    ASSERT_TRUE(s.Valid);
    EnterScreen(gsExitScreen);
    EXPECT_EQ(GameState, gsExitScreen);
    EXPECT_TRUE(form->Timer1.Enabled());
    // With no click delay left, a refused click below can only be due to the countdown.
    s.ClickDelay = 0;
    TMouse::SetPos(550, 420); // over the exit button

    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_FALSE(form->FormCloseQuery());
        form->FormMouseUp(TMouseButton::mbLeft, 0, 550, 420); // refused: nothing is written
        form->KeyReleased[VK::Escape] = true;
        RenderExitScreen();
        // Forgets the released Esc, so that it cannot count again in the next frame.
        form->ClearKeyReleased();
        EXPECT_FALSE(fs::exists("Config.cfg"));
        form->Timer1Timer();
    }
    EXPECT_EQ(s.Countdown, 0);
    // The query only grants the close and leaves the game state as it is.
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_EQ(GameState, gsExitScreen);

    // The exit button's click now runs the close steps: the settings file and "play.url".
    WriteText("play.url", "[InternetShortcut]\r\nURL=https://play.example/\r\n");
    form->FormMouseUp(TMouseButton::mbLeft, 0, 550, 420);
    EXPECT_TRUE(fs::exists("Config.cfg"));
    ASSERT_EQ(Spawned().size(), 1u);
    EXPECT_EQ(Spawned()[0].back(), "https://play.example/");
}

// A countdown of 0 in the file allows closing without a single tick. Entering a valid screen does
// not close by itself, which is why the settings file must still be absent before Esc.
TEST_F(ExitScreenFixture, EscClosesOnceTheCountdownIsZero)
{
    LoadScreen(Replace(ValidConfig(), "\r\n10\r\n", "\r\n0\r\n"));
    EnterScreen(gsExitScreen);
    EXPECT_FALSE(fs::exists("Config.cfg"));
    // Set before rendering, because RenderExitScreen is what reacts to the released key.
    form->KeyReleased[VK::Escape] = true;
    RenderExitScreen();
    EXPECT_TRUE(fs::exists("Config.cfg"));
}

TEST_F(ExitScreenFixture, WithoutAValidConfigurationEnteringClosesAtOnce)
{
    // The empty text stands for no file at all, not for an empty one. The other text names a
    // background that does not exist.
    for (const char* text : { "", "1\r\nwdata/none.png\r\n" }) {
        SCOPED_TRACE(*text ? "invalid file" : "no file");
        // Deletes the file written by the round before, which would otherwise make the last check
        // pass by itself.
        fs::remove("Config.cfg");
        if (*text) {
            LoadScreen(text);
        } else {
            fs::remove("wdata/config.ini");
            screen = std::make_unique<TShareScreen>();
            screen->Load(nullptr);
            ShareScreen = screen.get();
        }
        // Any value above 0 would hold back the close, so this shows that entering an invalid
        // screen sets the countdown to 0 itself.
        screen->Countdown = 7;
        EnterScreen(gsExitScreen);
        EXPECT_EQ(screen->Countdown, 0);
        EXPECT_FALSE(form->Timer1.Enabled());
        EXPECT_TRUE(fs::exists("Config.cfg"));
    }
}

TEST_F(ExitScreenFixture, ALinkButtonAimedAtAFileNamedExitActsAsTheExitButton)
{
    // The file must exist before loading, or the check of link targets would make the
    // configuration invalid.
    WriteText("exit", "");
    TShareScreen& s = LoadScreen(Replace(Replace(ValidConfig(), "wdata/site.url", "exit"), "\r\n10\r\n", "\r\n1\r\n"));
    ASSERT_TRUE(s.Valid);
    TButton& link = *s.Buttons;
    ASSERT_TRUE(link.IsExit());
    EXPECT_FALSE(link.Enabled);
    // Disabled, it shows its normal picture where the normal one goes.
    link.Hover = true;
    EXPECT_EQ(link.FaceFile(link.Face()), "wdata/n1.png");
    EXPECT_EQ(link.FaceRect(link.Face()).X, 100);

    EnterScreen(gsExitScreen);
    s.ClickDelay = 0;
    TMouse::SetPos(120, 410);
    // The countdown is still 1, so this click is refused. After one tick and EnableExitAtZero the
    // same click closes, just as on the real exit button.
    form->FormMouseUp(TMouseButton::mbLeft, 0, 120, 410);
    EXPECT_FALSE(fs::exists("Config.cfg"));
    form->Timer1Timer();
    s.EnableExitAtZero();
    EXPECT_TRUE(link.Enabled);
    form->FormMouseUp(TMouseButton::mbLeft, 0, 120, 410);
    EXPECT_TRUE(fs::exists("Config.cfg"));
}

// The click runs the close steps and terminates the application. Esc is still handled in the same
// frame and must not run them again, or "play.url" would be opened twice.
TEST_F(ExitScreenFixture, TheExitButtonAndEscInOneFrameCloseOnce)
{
    TApplication app;
    app.SetForm(form.get(), &form->Device);
    Application = &app;
    LoadScreen(Replace(ValidConfig(), "\r\n10\r\n", "\r\n0\r\n"));
    WriteText("play.url", "[InternetShortcut]\r\nURL=https://play.example/\r\n");
    EnterScreen(gsExitScreen);
    screen->ClickDelay = 0;
    TMouse::SetPos(550, 420);
    form->FormMouseUp(TMouseButton::mbLeft, 0, 550, 420);
    EXPECT_TRUE(app.Terminated());
    form->KeyReleased[VK::Escape] = true;
    RenderExitScreen();
    // app is local to this test and TearDown does not reset the global, which would be left
    // pointing at a destroyed object.
    Application = nullptr;
    EXPECT_EQ(Spawned().size(), 1u) << "play.url is opened once";
}
