/*
 * Starts a game from the main menu once per difficulty button and follows it through the choice to
 * the first speech panel, checking the value stored, the forms on show and the single click.
 */
#include "MenuFixture.h"
#include "app/LevelInfo.h"

namespace vosk::test {
namespace {

using DifficultyChoice = MenuTest;

TEST_F(DifficultyChoice, EachButtonSetsItsDifficultyAndShowsTheFirstStoryPanel)
{
    const std::pair<const char*, uint8_t> rows[] = {
        { "b_choosedif_easy", 0 }, { "b_choosedif_medium", 1 }, { "b_choosedif_hard", 2 },
    };
    for (auto [button, difficulty] : rows) {
        // 7 is none of the three values, so a button that stores nothing fails its row, the easy
        // one with 0 included.
        Difficulty = 7;
        EnterMainMenu();
        Click("b_mainmenu_startgame");
        ASSERT_EQ(GameState, gsChooseDifficulty);
        Sounds.clear();
        Click(button);
        EXPECT_EQ(Difficulty, difficulty) << button;
        EXPECT_EQ(GameState, gsSpeech) << button;
        EXPECT_FALSE(Shown("scr_choosedif")) << button;
        EXPECT_TRUE(Shown("scr_SpeechPanel")) << button;
        EXPECT_EQ(Clicks(), 1) << button;
        LeaveScreen(gsSpeech);
    }
}

} // namespace
} // namespace vosk::test
