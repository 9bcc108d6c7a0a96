#include "MenuFixture.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/gui/TGuiButton.h"

namespace vosk::test {
namespace {

class GraphicsScreen : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        Form().MyCanvas = &m_canvas;
        m_canvas.SetAntialias(true);
    }
    void TearDown() override
    {
        Form().MyCanvas = nullptr;
        MenuTest::TearDown();
    }

    // The glyph pattern all three states of the switch show, or -1 when they differ.
    int Pattern(const char* name)
    {
        auto* b = Control<TGuiButton>(name);
        if (!b)
            return -2;
        return b->NormalGlyph == b->ClickedGlyph && b->NormalGlyph == b->DisabledGlyph ? b->NormalGlyph : -1;
    }

    TAsphyreCanvas m_canvas;
};

TEST_F(GraphicsScreen, FullScreenSwitchFollowsTheDisplayMode)
{
    WindowFrameX = 12;
    WindowFrameY = 25;
    EnterGraphics();
    EXPECT_EQ(GameState, gsGraphics);
    EXPECT_EQ(Pattern("b_fullscreen"), 1);

    Click("b_fullscreen");
    EXPECT_FALSE(Form().Device.Windowed());
    EXPECT_TRUE(UseFullScreen);
    EXPECT_EQ(WindowFrameX, 0);
    EXPECT_EQ(WindowFrameY, 0);
    EXPECT_EQ(Pattern("b_fullscreen"), 0);

    Click("b_fullscreen");
    EXPECT_TRUE(Form().Device.Windowed());
    EXPECT_FALSE(UseFullScreen);
    EXPECT_EQ(Pattern("b_fullscreen"), 1);
    EXPECT_EQ(Clicks(), 2);
}

// The game always starts in a window, so a saved full-screen flag must not make the switch
// claim a mode the display is not in.
TEST_F(GraphicsScreen, EntryShowsTheRealModeRatherThanTheSavedFlag)
{
    UseFullScreen = true;
    EnterGraphics();
    EXPECT_EQ(Pattern("b_fullscreen"), 1);
    Click("b_fullscreen");
    EXPECT_FALSE(Form().Device.Windowed());
    EXPECT_EQ(Pattern("b_fullscreen"), 0);
}

TEST_F(GraphicsScreen, AntialiasSwitchTurnsTheCanvasAndTheFlagTogether)
{
    EnterGraphics();
    EXPECT_EQ(Pattern("b_antialias"), 0);
    Click("b_antialias");
    EXPECT_FALSE(m_canvas.Antialias());
    EXPECT_FALSE(UseAntialias);
    EXPECT_EQ(Pattern("b_antialias"), 1);
    Click("b_antialias");
    EXPECT_TRUE(m_canvas.Antialias());
    EXPECT_TRUE(UseAntialias);
    EXPECT_EQ(Pattern("b_antialias"), 0);

    // A flag that disagrees with the canvas is corrected by the first click.
    UseAntialias = false;
    Click("b_antialias");
    EXPECT_EQ(UseAntialias, m_canvas.Antialias());
}

} // namespace
} // namespace vosk::test
