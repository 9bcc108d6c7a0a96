/*
 * Follows the program from the logo sequence to the main menu or the name entry, then checks what
 * each main menu button does. The logo tests count frames exactly, since the sequence advances
 * once per Frame: 484 frames still belong to it and the 485th leaves it. The menu tests enter the
 * screen, click a button by name and look at GameState, the visible forms and the recorded sounds.
 */
#include <fstream>

#include "MenuFixture.h"
#include "app/LevelInfo.h"
#include "board/TCosmos.h"
#include "board/TMenuSprite.h"
#include "platform/Shell.h"
#include "platform/gui/TGuiLabel.h"

namespace vosk::test {
namespace {

using LogoScreen = MenuTest;

TEST_F(LogoScreen, EachLogoFadesInHoldsAndFadesOutOnItsFrames)
{
    EnterLogo();
    ASSERT_TRUE(Form().LogoSprite.Alive());
    EXPECT_EQ(Form().LogoSprite->ImageName(), "logo");
    EXPECT_EQ(Form().LogoSprite->Alpha(), 0);
    // A raw pointer keeps the first sprite within reach after LogoSprite has moved on to the
    // second.
    const TMenuSprite* first = Form().LogoSprite.Get();
    // After N frames: the picture on show and its alpha.
    struct Row {
        int Frames;
        const char* Image;
        int Alpha;
    };
    // Alpha rises by 3 a frame after frame 31, so frame 115 gives 84 * 3 = 252. It holds until
    // 191, then falls by 5: frame 240 is the 49th step, 252 - 245 = 7, and there it stays. The
    // second logo repeats this 232 frames later (32 becomes 264, 191 becomes 423) and remains at 7
    // until frame 484.
    const Row rows[] = {
        { 31, "logo", 0 }, { 32, "logo", 3 }, { 115, "logo", 252 }, { 191, "logo", 252 },
        { 192, "logo", 247 }, { 240, "logo", 7 }, { 241, "logo", 7 },
        // The first logo gives way while it still shows faintly.
        { 242, "logo_kxj", 0 }, { 263, "logo_kxj", 0 }, { 264, "logo_kxj", 3 },
        { 347, "logo_kxj", 252 }, { 423, "logo_kxj", 252 }, { 472, "logo_kxj", 7 }, { 484, "logo_kxj", 7 },
    };
    int done = 0;
    for (const Row& row : rows) {
        // Rows hold totals since entry, so only the difference is run; they must stay in ascending
        // order.
        Frame(row.Frames - done);
        done = row.Frames;
        ASSERT_EQ(GameState, gsLogo) << row.Frames;
        EXPECT_EQ(Form().FrameCount, row.Frames);
        ASSERT_TRUE(Form().LogoSprite.Alive()) << row.Frames;
        EXPECT_EQ(Form().LogoSprite->ImageName(), row.Image) << row.Frames;
        EXPECT_EQ(Form().LogoSprite->Alpha(), row.Alpha) << row.Frames;
    }
    EXPECT_TRUE(first->IsDead()); // not purged: no frame is drawn here
}

TEST_F(LogoScreen, NoKeyCutsTheSequenceShort)
{
    EnterLogo();
    Frame(100);
    Release(27);
    Release(13);
    // 100 + 384 = 484, the last frame of the sequence. A key that shortened it would have changed
    // the state by now.
    Frame(384);
    EXPECT_EQ(GameState, gsLogo);
    EXPECT_EQ(Form().FrameCount, 484);
}

TEST_F(LogoScreen, EndsOnTheMainMenuWhenAProfileExists)
{
    // The stored list, its count and the current name are set together to stand for an existing
    // profile.
    Players[0] = PlayerName = "Ann";
    PlayerCount = 1;
    EnterLogo();
    Frame(485);
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_FALSE(Form().LogoSprite.Alive());
    EXPECT_TRUE(Shown("scr_mainmenu"));
    EXPECT_EQ(Control<TGuiLabel>("hello")->Text, "Hello, Ann!");
    EXPECT_EQ(CountNamed("Cosmos"), 1);
}

// No player is set up here, and that alone sends the same 485 frames to the name entry instead of
// the menu.
TEST_F(LogoScreen, EndsOnTheNameEntryOverTheBackgroundOnTheFirstRun)
{
    EnterLogo();
    Frame(485);
    EXPECT_EQ(GameState, gsNameEntry);
    EXPECT_FALSE(Form().LogoSprite.Alive());
    EXPECT_FALSE(Shown("scr_mainmenu"));
    EXPECT_TRUE(Shown("scr_entername"));
    EXPECT_EQ(CountNamed("Cosmos"), 1);
}

using MainMenu = MenuTest;

TEST_F(MainMenu, EnteringAgainGreetsTheCurrentPlayerAndKeepsOneBackground)
{
    PlayerName = "Bo";
    EnterMainMenu();
    EXPECT_EQ(Control<TGuiLabel>("hello")->Text, "Hello, Bo!");
    LeaveMainMenu();
    EXPECT_EQ(GameState, gsMenuLeft);
    EXPECT_FALSE(Shown("scr_mainmenu"));
    PlayerName = "Cy";
    EnterMainMenu();
    EXPECT_EQ(Control<TGuiLabel>("hello")->Text, "Hello, Cy!");
    // Two entries and still one live background: entering again must not stack another.
    EXPECT_EQ(CountNamed("Cosmos"), 1);
}

TEST_F(MainMenu, StartGameBeginsANewGame)
{
    // Leftovers of a finished game, each different from its starting value, so that every reset
    // shows.
    Form().SetScore(4321);
    CurrentLevel = 9;
    Form().ShowEndGame = true;
    EnterMainMenu();
    Click("b_mainmenu_startgame");
    EXPECT_EQ(Form().GetScore(), 0);
    EXPECT_EQ(CurrentLevel, 1);
    EXPECT_FALSE(Form().ShowEndGame);
    EXPECT_EQ(GameState, gsChooseDifficulty);
    EXPECT_FALSE(Shown("scr_mainmenu"));
    EXPECT_TRUE(Shown("scr_choosedif"));
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(MainMenu, EachButtonClicksAndOpensItsScreen)
{
    const std::pair<const char*, TGameState> rows[] = {
        { "b_mainmenu_highscore", gsHighScore }, { "b_mainmenu_options", gsOptions },
        { "b_mainmenu_help", gsHelp }, { "b_mainmenu_exit", gsExitGame },
        { "b_mainmenu_presshere", gsChangePlayer },
    };
    for (auto [button, next] : rows) {
        // Any value but 0 would do: opening the high scores has to set the view back to 0.
        ScoreTableView = 2;
        EnterMainMenu();
        Sounds.clear();
        Click(button);
        EXPECT_EQ(GameState, next) << button;
        EXPECT_FALSE(Shown("scr_mainmenu")) << button;
        EXPECT_EQ(Clicks(), 1) << button;
        if (next == gsHighScore) {
            EXPECT_EQ(ScoreTableView, 0);
        }
        LeaveScreen(GameState);
    }
}

std::vector<std::vector<std::string>> Spawned;
bool RecordSpawn(const std::vector<std::string>& argv)
{
    Spawned.push_back(argv);
    return true;
}

TEST_F(MainMenu, LogoButtonOpensTheWebSiteLinkSilentlyAndOnlyWhenItExists)
{
    Spawned.clear();
    SetSpawnFunction(RecordSpawn);
    // A file left from an earlier run would make the first click start something.
    std::filesystem::remove("website.url");
    EnterMainMenu();
    Click("b_mainmenu_logo");
    EXPECT_TRUE(Spawned.empty());

    std::ofstream("website.url") << "[InternetShortcut]\r\nURL=https://example.org/games\r\n";
    Click("b_mainmenu_logo");
    // The hook and the file are put back before the ASSERT, because a failed ASSERT returns at
    // once and would leave both to later tests.
    SetSpawnFunction(nullptr);
    std::filesystem::remove("website.url");
    ASSERT_EQ(Spawned.size(), 1u);
    EXPECT_EQ(Spawned[0].back(), "https://example.org/games");
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_TRUE(Shown("scr_mainmenu"));
    // Sounds was never cleared, so this covers both clicks, with and without the file.
    EXPECT_EQ(Clicks(), 0);
}

} // namespace
} // namespace vosk::test
