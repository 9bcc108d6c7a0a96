/*
 * Checks how the menu screens lead to one another by key, by button and by a request to close the
 * window. The tables name a starting screen, an input and the expected state; each row enters its
 * screen, clears the recorded sounds, gives the input and finally leaves whatever screen is then
 * current, so that the next row starts afresh. FormOf turns a state into the form that should be
 * visible.
 */
#include "MenuFixture.h"

namespace vosk::test {
namespace {

using MenuKeys = MenuTest;

// Every state used as a row's start or target needs a case here: the nullptr of the default would
// be turned into a std::string by Shown, which is undefined behaviour.
const char* FormOf(TGameState state)
{
    switch (state) {
    case gsMainMenu: return "scr_mainmenu";
    case gsExitGame: return "scr_exitgame";
    case gsChooseDifficulty: return "scr_choosedif";
    case gsHelp: return "scr_help";
    case gsOptions: return "scr_options";
    case gsSound: return "scr_sound";
    case gsGraphics: return "scr_graphics";
    case gsCountry: return "scr_ycountry";
    default: return nullptr;
    }
}

// Esc takes each screen's way back, Enter does nothing on these screens (the country box is
// empty), and a key is seen by one frame only.
TEST_F(MenuKeys, EachScreenAnswersItsKeysOnce)
{
    struct Row {
        TGameState From;
        uint8_t Key;
        TGameState After;
        int Clicks;
    };
    const Row rows[] = {
        { gsMainMenu, 27, gsExitGame, 1 },
        { gsMainMenu, 13, gsMainMenu, 0 },
        { gsExitGame, 27, gsMainMenu, 1 },
        { gsExitGame, 13, gsExitGame, 0 },
        { gsChooseDifficulty, 27, gsMainMenu, 1 },
        { gsChooseDifficulty, 13, gsChooseDifficulty, 0 },
        { gsHelp, 27, gsMainMenu, 1 },
        { gsHelp, 13, gsHelp, 0 },
        { gsOptions, 27, gsMainMenu, 1 },
        { gsOptions, 13, gsOptions, 0 },
        { gsSound, 27, gsOptions, 1 },
        { gsGraphics, 27, gsOptions, 1 },
        { gsCountry, 27, gsCountry, 0 },
        { gsCountry, 13, gsCountry, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(GameStateName(row.From)) + " key " + std::to_string(row.Key));
        EnterScreen(row.From);
        Sounds.clear();
        Release(row.Key);
        Frame();
        EXPECT_EQ(GameState, row.After);
        EXPECT_EQ(Clicks(), row.Clicks);
        EXPECT_TRUE(Shown(FormOf(row.After)));
        // Where the key does nothing both states share one form, which must stay visible.
        if (row.After != row.From) {
            EXPECT_FALSE(Shown(FormOf(row.From)));
        }
        // If the flag survived, Esc on the help screen would reach the main menu in the first
        // frame and go on to the exit question in this one.
        Frame();
        EXPECT_EQ(GameState, row.After) << "the key was seen by a second frame";
        LeaveScreen(GameState);
    }
}

TEST_F(MenuKeys, ExitQuestionNoReturnsToTheMainMenuWhicheverScreenAsked)
{
    EnterOptions();
    // The close request is refused with false and the exit question opens in its place, here on
    // top of a visit to the options.
    EXPECT_FALSE(Form().FormCloseQuery());
    EXPECT_EQ(GameState, gsExitGame);
    EXPECT_FALSE(Shown("scr_options"));
    Click("b_exit_no");
    // The answer leads to the main menu, not back to the options the question came from.
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_FALSE(Shown("scr_exitgame"));
    EXPECT_FALSE(Shown("scr_options"));
    EXPECT_TRUE(Shown("scr_mainmenu"));
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(MenuKeys, ExitQuestionYesLeavesForTheExitScreenWithoutAClick)
{
    EnterExitGame();
    Click("b_exit_yes");
    EXPECT_EQ(GameState, gsExitScreen);
    EXPECT_FALSE(Shown("scr_exitgame"));
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(MenuKeys, LeavingTheOptionsTowardsAnyScreenWritesTheSettings)
{
    for (const char* button : { "b_options_sound", "b_options_graphics", "b_options_back" }) {
        // Removed on every pass, so the file found afterwards can only come from leaving the
        // options by this button.
        std::filesystem::remove("Config.cfg");
        EnterOptions();
        Click(button);
        EXPECT_TRUE(std::filesystem::exists("Config.cfg")) << button;
        EXPECT_FALSE(Shown("scr_options")) << button;
        LeaveScreen(GameState);
    }
}

TEST_F(MenuKeys, OptionsButtonsLeadToTheirScreens)
{
    const std::pair<const char*, TGameState> rows[] = {
        { "b_options_sound", gsSound }, { "b_options_graphics", gsGraphics }, { "b_options_back", gsMainMenu },
        { "b_choosedif_back", gsMainMenu },
    };
    for (auto [button, next] : rows) {
        // rfind from position 0 can match only at the very start, making this a prefix test:
        // "b_options_back" enters the options, "b_choosedif_back" the difficulty choice.
        EnterScreen(std::string(button).rfind("b_options", 0) == 0 ? gsOptions : gsChooseDifficulty);
        Sounds.clear();
        Click(button);
        EXPECT_EQ(GameState, next) << button;
        EXPECT_TRUE(Shown(FormOf(next))) << button;
        EXPECT_EQ(Clicks(), 1) << button;
        LeaveScreen(GameState);
    }
}

} // namespace
} // namespace vosk::test
