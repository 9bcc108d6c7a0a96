/*
 * Checks how the current screen, held in the global GameState, reacts to close requests and to the
 * enter, render and leave dispatchers, and how menu buttons get their click handlers. The tests
 * set GameState by hand, make the call, then read the state back, so no screen has to be reached
 * by playing. The binding tests first load a small form tree, then run the binder and look at the
 * controls it touched. A last test reads the binding table alone and needs no form.
 */
#include <gtest/gtest.h>

#include <string>

#include "FormFixture.h"
#include "platform/gui/TGuiControl.h"
#include "platform/gui/TGuiTaskbar.h"
#include "screens/MenuBinding.h"
#include "screens/ScreenRoutines.h"

using namespace vosk;

using CloseRouting = FormFixture;

// Where a close request leads from each state, and whether it is granted.
TEST_F(CloseRouting, EveryStateOfTheTable)
{
    struct Row {
        TGameState From;
        bool Granted;
        TGameState After;
    };
    // Three kinds of row: play states that turn to the question about leaving for the menu, menu
    // screens that turn to the question about leaving the game, and states that ignore the
    // request. Both question states are in the last kind, so a second close request does not stack
    // another question.
    const Row rows[] = {
        { gsLevel, false, gsExitToMenu },
        { gsPause, false, gsExitToMenu },
        { gsMainMenu, false, gsExitGame },
        { gsHelp, false, gsExitGame },
        { gsOptions, false, gsExitGame },
        { gsHighScore, false, gsExitGame },
        { gsClearScores, false, gsExitGame },
        { gsChooseDifficulty, false, gsExitGame },
        { gsChangePlayer, false, gsExitGame },
        { gsDeletePlayer, false, gsExitGame },
        { gsSound, false, gsExitGame },
        { gsGraphics, false, gsExitGame },
        { gsExitToMenu, false, gsExitToMenu },
        { gsNameEntry, false, gsNameEntry },
        { gsLogo, false, gsLogo },
        { gsExitGame, false, gsExitGame },
        { gsGameOver, false, gsGameOver },
        { gsStageComplete, false, gsStageComplete },
        { gsCreatePlayer, false, gsCreatePlayer },
        { gsYourScore, false, gsYourScore },
        { gsSendScore, false, gsSendScore },
        { gsFinal, false, gsFinal },
        { gsCountry, false, gsCountry },
        { gsHowToPlay, false, gsHowToPlay },
        // Without an exit screen there is no countdown to wait for.
        { gsExitScreen, true, gsExitScreen },
    };
    for (const Row& row : rows) {
        // FormCloseQuery can change the state, so each row must set its own start. After the
        // gsLevel row, for example, GameState is gsExitToMenu.
        GameState = row.From;
        EXPECT_EQ(form->FormCloseQuery(), row.Granted) << GameStateName(row.From);
        EXPECT_EQ(GameState, row.After) << GameStateName(row.From);
    }
}

using ScreenDispatch = FormFixture;

TEST_F(ScreenDispatch, IdsWithoutStepsDoNothing)
{
    for (int id : { 2, 5, 11, 29, 200, -1 }) {
        // A known state goes in first, so a write by any of the three calls shows up as a change.
        GameState = gsHelp;
        EnterScreen(id);
        RenderScreen(id);
        LeaveScreen(id);
        EXPECT_EQ(GameState, gsHelp) << id;
    }
}

TEST_F(ScreenDispatch, EnterSetsTheIdAndOnlyTheMainMenuLeaveChangesIt)
{
    for (int id = 0; id < GameStateCount; ++id) {
        // These three ids are exempt from the rule that entering an id makes it the current state.
        if (id == gsMenuLeft || id == gsNone5 || id == gsNone11)
            continue;
        if (id == gsLevel || id == gsSpeech) // need a started game
            continue;
        // Going back to gsHelp each time keeps the result of one id from passing as the result of
        // the next.
        GameState = gsHelp;
        EnterScreen(id);
        EXPECT_EQ(GameState, id) << GameStateName(id);
    }
    GameState = gsMainMenu;
    LeaveScreen(gsMainMenu);
    EXPECT_EQ(GameState, gsMenuLeft);
}

using MenuBinding = FormFixture;

TEST_F(MenuBinding, BindsButtonsFoundByNameAndSkipsTheRest)
{
    // A nested button, a name in other case, a duplicate and a stranger.
    ASSERT_TRUE(form->GuiBase->Taskbar().LoadFromText(R"({"version": 1, "forms": [
        {"class": "TGuiForm", "name": "scr_mainmenu", "controls": [
            {"class": "TGuiForm", "name": "inner", "controls": [
                {"class": "TGuiButton", "name": "b_mainmenu_startgame"}]},
            {"class": "TGuiButton", "name": "B_MAINMENU_EXIT"},
            {"class": "TGuiButton", "name": "b_unknown"}]},
        {"class": "TGuiForm", "name": "scr_help", "controls": [
            {"class": "TGuiButton", "name": "b_help_back"},
            {"class": "TGuiButton", "name": "b_mainmenu_startgame"}]}]})", "test"));
    // The controls must already be loaded, because binding searches the existing tree by name and
    // sets OnClick on what it finds.
    BindMenuHandlers();
    TGuiControl* start = form->GuiBase->FindControl("b_mainmenu_startgame");
    // The form text spells this name in capitals, so the lookup has to ignore case.
    TGuiControl* exit = form->GuiBase->FindControl("b_mainmenu_exit");
    TGuiControl* unknown = form->GuiBase->FindControl("b_unknown");
    TGuiControl* back = form->GuiBase->FindControl("b_help_back");
    ASSERT_TRUE(start && exit && unknown && back);
    EXPECT_TRUE(start->OnClick);
    EXPECT_TRUE(exit->OnClick);
    EXPECT_TRUE(back->OnClick);
    EXPECT_FALSE(unknown->OnClick);
    // Of two buttons of one name only the first found depth-first is bound.
    TGuiControl* second = form->GuiBase->FindControl("scr_help")->FindControl("b_mainmenu_startgame");
    ASSERT_NE(second, nullptr);
    // Searching from scr_help reaches the later duplicate. If this were the same control as start,
    // the check for an empty OnClick would contradict the one above.
    ASSERT_NE(second, start);
    EXPECT_FALSE(second->OnClick);
}

TEST(MenuBindingTable, NamesAreUniqueAndFollowTheHandlerRule)
{
    for (int i = 0; i < ButtonBindingCount; ++i) {
        ASSERT_NE(ButtonBindings[i].Handler, nullptr) << ButtonBindings[i].Name;
        // With start position 0, rfind can match only at the front: "b_help_back" gives 0, while
        // "xb_help" gives npos.
        EXPECT_EQ(std::string(ButtonBindings[i].Name).rfind("b_", 0), 0u);
        // Starting at i + 1 compares each pair once and no entry with itself. Two entries of one
        // name would both look up the same control.
        for (int j = i + 1; j < ButtonBindingCount; ++j)
            EXPECT_STRNE(ButtonBindings[i].Name, ButtonBindings[j].Name);
    }
}
