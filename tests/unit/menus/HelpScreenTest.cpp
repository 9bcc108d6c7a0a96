/*
 * Pages through the help screen by its buttons and checks three things against each other: the
 * form's HelpPage number, the picture on the page sprite and the number of live sprites named
 * "Help".
 */
#include "MenuFixture.h"
#include "board/THelpWnd.h"

namespace vosk::test {
namespace {

class HelpScreen : public MenuTest {
protected:
    std::string PageShown()
    {
        // HelpWnd can still point at a sprite already marked dead, which must not count as a page
        // on show.
        const THelpWnd* wnd = HelpWnd.Get();
        return wnd && !wnd->IsDead() ? wnd->ImageName() : "<no page>";
    }
};

TEST_F(HelpScreen, PagesStopAtBothEndsWhileEveryClickSounds)
{
    EnterHelp();
    EXPECT_EQ(GameState, gsHelp);
    EXPECT_TRUE(Shown("scr_help"));
    EXPECT_EQ(Form().HelpPage, 1);
    EXPECT_EQ(PageShown(), "1.help");

    Click("b_help_previous");
    EXPECT_EQ(Form().HelpPage, 1);
    EXPECT_EQ(PageShown(), "1.help");
    EXPECT_EQ(Clicks(), 1);

    // Twelve clicks from page 1 reach page 13, the last.
    for (int i = 0; i < 12; ++i)
        Click("b_help_next");
    EXPECT_EQ(Form().HelpPage, 13);
    EXPECT_EQ(PageShown(), "13.help");
    Click("b_help_next");
    EXPECT_EQ(Form().HelpPage, 13);
    EXPECT_EQ(PageShown(), "13.help");
    EXPECT_TRUE(Enabled("b_help_next"));
    // 1 click back, 12 forward and 1 past the end make 14, so the two that moved nothing sounded
    // as well.
    EXPECT_EQ(Clicks(), 14);

    Click("b_help_previous");
    EXPECT_EQ(PageShown(), "12.help");
    EXPECT_EQ(CountNamed("Help"), 1);
}

TEST_F(HelpScreen, EveryVisitStartsOnPageOneWithAFreshPage)
{
    EnterHelp();
    for (int i = 0; i < 6; ++i)
        Click("b_help_next");
    EXPECT_EQ(PageShown(), "7.help");
    // Key 27 is Esc. Leaving from page 7 shows that the next visit does not resume there.
    Release(27);
    Frame();
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_FALSE(Shown("scr_help"));
    EXPECT_EQ(CountNamed("Help"), 0);
    Game().Dead();

    LeaveMainMenu();
    EnterHelp();
    EXPECT_EQ(Form().HelpPage, 1);
    EXPECT_EQ(PageShown(), "1.help");
    EXPECT_EQ(CountNamed("Help"), 1);
}

} // namespace
} // namespace vosk::test
