/*
 * Calls the form's window-event handlers directly and checks their effect on the global game
 * state, the cursor and a GUI button. The minimise test needs only the form, while the mouse tests
 * also put an engine, a cursor and a one-button screen behind the global pointers before each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FormFixture.h"
#include "board/TCursor.h"
#include "board/TGameEngine.h"
#include "platform/gui/TGuiControl.h"
#include "platform/gui/TGuiTaskbar.h"

using namespace vosk;

using Minimise = FormFixture;

TEST_F(Minimise, PausesOnlyARunningLevel)
{
    GameState = gsLevel;
    form->FormMinimize();
    EXPECT_EQ(GameState, gsPause);
    // The further events of the same minimise find the pause and do nothing.
    form->FormMinimize();
    EXPECT_EQ(GameState, gsPause);
    // States other than a running level must come through a minimise unchanged.
    for (TGameState state : { gsMainMenu, gsLogo, gsExitToMenu, gsHowToPlay }) {
        GameState = state;
        form->FormMinimize();
        EXPECT_EQ(GameState, state) << GameStateName(state);
    }
}

class MouseRouting : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        engine = std::make_unique<TGameEngine>();
        Engine = engine.get();
        Cursor = &engine->Spawn<TCursor>();
        ASSERT_TRUE(form->GuiBase->Taskbar().LoadFromText(R"({"version": 1, "forms": [
            {"class": "TGuiForm", "name": "scr_test", "left": 0, "top": 0, "width": 800, "height": 600,
             "controls": [{"class": "TGuiButton", "name": "b_test", "left": 100, "top": 100,
                           "width": 100, "height": 40}]}]})", "test"));
        button = form->GuiBase->FindControl("b_test");
        ASSERT_NE(button, nullptr);
        button->OnClick = [this](TGuiControl*) { ++clicks; };
        GameState = gsMainMenu;
    }
    void TearDown() override
    {
        // The globals are cleared before the engine they refer to is destroyed, so neither is left
        // dangling.
        Cursor = nullptr;
        Engine = nullptr;
        engine.reset();
        FormFixture::TearDown();
    }

    std::unique_ptr<TGameEngine> engine;
    TGuiControl* button = nullptr;
    // Counted by the button's OnClick, which captures this fixture.
    int clicks = 0;
};

TEST_F(MouseRouting, AnyButtonPressesTheCursorAndTheGuiGetsTheClickAfter)
{
    for (TMouseButton b : { TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle }) {
        form->FormMouseDown(b, 0, 5, 5);
        EXPECT_EQ(Cursor->PatternIndex(), 1);
        form->FormMouseUp(b, 0, 5, 5);
        EXPECT_EQ(Cursor->PatternIndex(), 0);
    }
    // The point 5,5 lies outside the button, which spans 100 to 200 across and 100 to 140 down.
    EXPECT_EQ(clicks, 0);

    // 150,120 is the button's centre: 100 + 100/2 and 100 + 40/2.
    form->FormMouseMove(0, 150, 120);
    form->FormMouseDown(TMouseButton::mbLeft, ssLeft, 150, 120);
    form->FormMouseUp(TMouseButton::mbLeft, 0, 150, 120);
    EXPECT_EQ(clicks, 1);
}
