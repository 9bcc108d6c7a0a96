/*
 * Drives the profile and high-score screens without a running game. The fixture builds a form,
 * loads the UI file and redirects sounds and program starts into vectors. Tests then call the
 * Enter, Leave and click routines directly or pass keys through a rendered frame, and read back
 * GameState, the controls and the profile globals. A key works only through Release followed by
 * Frame, since the frame both reads and clears it. The high-score tests add helpers that read the
 * tab glyphs and title colours.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "platform/Shell.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiLabel.h"
#include "platform/gui/TGuiListBox.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileState.h"
#include "profiles/ScoreRecord.h"
#include "profiles/Settings.h"
#include "screens/GameState.h"
#include "screens/ScreenRoutines.h"
#include "screens/TGuiEdit.h"

namespace vosk::test {
namespace {

// Lives outside the fixture because SetSpawnFunction is given a plain function, which has no
// fixture object to write to. SetUp empties it for each test.
std::vector<std::string> Spawned;

bool RecordSpawn(const std::vector<std::string>& argv)
{
    // Keeps the last argument alone, which is where the tests look for the opened address. An
    // empty argument list is recorded as an empty string, so the number of entries still equals
    // the number of calls.
    Spawned.push_back(argv.empty() ? std::string() : argv.back());
    return true;
}

// The profile and high-score screens on a main form that was never started: the game's own
// UI file, no device, every sound asked for recorded and every opened address caught.
class ProfileScreens : public ProfileDefaults {
protected:
    void SetUp() override
    {
        // The base class runs first, so the form is constructed while the profile globals already
        // hold their defaults.
        ProfileDefaults::SetUp();
        m_form = std::make_unique<TForm1>();
        Form1 = m_form.get();
        Form1->SoundRecorder = &Sounds;
        // Has to precede the load: the UI file contains the edit boxes that the tests later fetch
        // as TGuiEdit.
        TGuiEdit::Register();
        const std::string ui = std::string(VOSK_GAME_DIR) + "/Data/gfx.zqv";
        ASSERT_TRUE(Form1->GuiBase->Taskbar().LoadFromFile(ui)) << "cannot load " << ui;
        Spawned.clear();
        SetSpawnFunction(RecordSpawn);
        // A state that none of these tests expects, so a later GameState check can only pass if a
        // screen routine changed it.
        GameState = gsLogo;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. The global Form1 is cleared before the form is destroyed, so it
        // never points at a dead object, and the base class resets the profile globals last.
        SetSpawnFunction(nullptr);
        Form1 = nullptr;
        m_form.reset();
        ProfileDefaults::TearDown();
    }

    void Frame(int count = 1)
    {
        // GameState is read anew on each pass, so a screen change made in one frame decides what
        // the next one renders. Clearing the released keys afterwards makes a key count for one
        // frame only; otherwise an Esc that closes one screen would also reach the screen behind
        // it.
        for (int i = 0; i < count; ++i) {
            RenderScreen(GameState);
            Form1->ClearKeyReleased();
        }
    }
    void Release(uint8_t key) { Form1->KeyReleased[key] = true; }
    // A key pressed and released, then the frame that reads it.
    void Press(uint8_t key)
    {
        Release(key);
        Frame();
    }

    TGuiControl* Control(const std::string& name) { return Form1->GuiBase->FindControl(name); }
    // Finds a control by its name in the UI file and casts it. The cast yields null both for a
    // missing name and for a control of another type. A fatal ASSERT cannot be used in a function
    // that returns a value, so the helper reports the failure and then throws, which ends the test
    // before the null pointer is used.
    template<typename T>
    T& Get(const std::string& name)
    {
        auto* control = dynamic_cast<T*>(Control(name));
        EXPECT_NE(control, nullptr) << name;
        if (!control)
            throw std::runtime_error("missing control " + name);
        return *control;
    }
    bool Enabled(const std::string& name) { return Get<TGuiControl>(name).Enabled; }
    bool Shown(const std::string& name) { return Get<TGuiControl>(name).Visible; }
    std::string Text(const std::string& label) { return Get<TGuiLabel>(label).Text; }
    // Types into an edit box the way the keyboard does.
    void Type(const std::string& edit, const std::string& text)
    {
        // Sends one character event per byte. The cast to uint8_t keeps bytes above 127 from
        // turning negative.
        for (char c : text)
            Get<TGuiEdit>(edit).KeyEvent(uint8_t(c), keChar, 0);
    }

    void MakeProfiles(std::initializer_list<const char*> names)
    {
        // The name added last ends up current, so a test that needs another one calls
        // SelectProfile afterwards.
        for (const char* name : names)
            ASSERT_TRUE(AddProfile(name));
    }

    // Filled by the form through the SoundRecorder pointer. Tests clear it midway when they want
    // to count only the sounds of the next step.
    std::vector<std::string> Sounds;

private:
    std::unique_ptr<TForm1> m_form;
};

TEST_F(ProfileScreens, NameEntryTakesOnlyANameAndHasNoWayBack)
{
    EnterNameEntry();
    EXPECT_EQ(GameState, gsNameEntry);
    EXPECT_TRUE(Shown("scr_entername"));
    EXPECT_TRUE(Get<TGuiEdit>("edit_name1").IsFocused());
    EXPECT_EQ(Get<TGuiEdit>("edit_name1").Text, "");
    // The button's Enabled flag is checked after a frame, here and after each Type, because typing
    // by itself only changes the text.
    Frame();
    EXPECT_FALSE(Enabled("b_entername_create"));

    // Esc is pressed while no profile exists; the GameState check further down shows that it did
    // not leave the screen.
    Press(27);
    Type("edit_name1", "   ");
    Frame();
    EXPECT_FALSE(Enabled("b_entername_create")) << "blanks alone are no name";
    Press(13);
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse a
    // blank name, as the Enter key does just before.
    b_entername_createClick();
    EXPECT_EQ(GameState, gsNameEntry);
    EXPECT_EQ(PlayerCount, 0);
    EXPECT_TRUE(Sounds.empty());

    // The three blanks typed earlier are still in the box, so it now holds "   Ann  " and the
    // profile becomes "Ann".
    Type("edit_name1", "Ann  ");
    Frame();
    EXPECT_TRUE(Enabled("b_entername_create"));
    Press(13);
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_FALSE(Shown("scr_entername"));
    EXPECT_EQ(PlayerCount, 1);
    EXPECT_EQ(PlayerName, "Ann") << "the blanks around the name are dropped";
    EXPECT_EQ(Sounds, std::vector<std::string> { "check" });
    EXPECT_EQ(Text("hello"), "Hello, Ann!");
}

TEST_F(ProfileScreens, ThePlayerListShowsTheProfilesWithTheCurrentOneSelected)
{
    MakeProfiles({ "Ann", "Bo", "Ann" });
    // After MakeProfiles the current row is 2. Moving to row 1 makes sure the list shows the
    // current profile and not simply the first or the last. Two equal names are allowed and stay
    // separate rows.
    SelectProfile(1);
    EnterChangePlayer();
    const auto& list = Get<TGuiListBox>("players");
    EXPECT_EQ(list.Items, (std::vector<std::string> { "Ann", "Bo", "Ann" }));
    EXPECT_EQ(list.ItemIndex(), 1);
}

TEST_F(ProfileScreens, ThePlayerListButtonsFollowTheNumberOfProfiles)
{
    struct Case {
        int profiles;
        bool back, del, create;
    };
    // The edges of the range: with 0 profiles there is nothing to go back with or to delete, and
    // with 10 the table is full, so only then is creating switched off.
    for (const Case& c : { Case { 0, false, false, true }, Case { 1, true, true, true }, Case { 9, true, true, true },
             Case { 10, true, true, false } }) {
        SCOPED_TRACE(c.profiles);
        SetProfileDefaults();
        for (int k = 0; k < c.profiles; ++k)
            ASSERT_TRUE(AddProfile("P" + std::to_string(k)));
        EnterChangePlayer();
        EXPECT_EQ(Enabled("b_change_back"), c.back);
        EXPECT_EQ(Enabled("b_change_delete"), c.del);
        EXPECT_EQ(Enabled("b_change_create"), c.create);
        LeaveChangePlayer();
    }
}

TEST_F(ProfileScreens, WithNoProfileTheListCannotBeLeftTowardsTheMenu)
{
    EnterChangePlayer();
    Press(27);
    // The clicks bypass the disabled buttons, so each handler must check for an empty list on its
    // own and stay silent.
    b_change_backClick();
    b_change_deleteClick();
    EXPECT_EQ(GameState, gsChangePlayer);
    EXPECT_TRUE(Sounds.empty());
}

TEST_F(ProfileScreens, TheRowChosenLastBecomesCurrentWhenTheListIsLeft)
{
    MakeProfiles({ "Ann", "Bo", "Cy" });
    EnterChangePlayer();
    auto& list = Get<TGuiListBox>("players");
    // Only the selection in the list box moves here. PlayerIndex follows when a button leaves the
    // screen, which is why the delete question below already names "Ann".
    list.SetItemIndex(0);
    EXPECT_EQ(PlayerName, "Cy") << "choosing a row changes nothing yet";
    b_change_deleteClick();
    EXPECT_EQ(GameState, gsDeletePlayer);
    EXPECT_EQ(PlayerIndex, 0);
    EXPECT_EQ(Text("delete_name"), "Ann");
    b_delete_yesClick();
    EXPECT_EQ(GameState, gsChangePlayer);
    // With row 0 removed, "Bo" moves up into it and becomes current. The list reference taken at
    // the start is still good, as the screens refill the same control.
    EXPECT_EQ(list.Items, (std::vector<std::string> { "Bo", "Cy" }));
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(PlayerName, "Bo");

    // Row -1 means nothing is selected. Leaving the list then gives index 0 with an empty name,
    // the same result SelectProfile gives for a row outside the list.
    list.SetItemIndex(-1);
    b_change_createClick();
    EXPECT_EQ(GameState, gsCreatePlayer);
    EXPECT_EQ(PlayerIndex, 0);
    EXPECT_EQ(PlayerName, "") << "no selected row: no current profile";
    EXPECT_EQ(Sounds, (std::vector<std::string> { "check", "check", "check" }));
}

TEST_F(ProfileScreens, TheDeleteQuestionAnswersNoOnEsc)
{
    MakeProfiles({ "Ann", "Bo" });
    EnterChangePlayer();
    b_change_deleteClick();
    // Drops the click of the delete button, so the one sound left at the end belongs to Esc.
    Sounds.clear();
    Press(27);
    EXPECT_EQ(GameState, gsChangePlayer);
    EXPECT_FALSE(Shown("scr_delete"));
    EXPECT_EQ(PlayerCount, 2);
    EXPECT_EQ(PlayerName, "Bo");
    EXPECT_EQ(Sounds, std::vector<std::string> { "check" });
}

TEST_F(ProfileScreens, DeletingTheOnlyProfileLeavesAnEmptyList)
{
    MakeProfiles({ "Solo" });
    EnterChangePlayer();
    b_change_deleteClick();
    b_delete_yesClick();
    EXPECT_EQ(GameState, gsChangePlayer);
    EXPECT_TRUE(Get<TGuiListBox>("players").Items.empty());
    EXPECT_FALSE(Enabled("b_change_back"));
    EXPECT_FALSE(Enabled("b_change_delete"));
    EXPECT_EQ(PlayerName, "");
}

TEST_F(ProfileScreens, TheNewPlayerScreen)
{
    MakeProfiles({ "Ann" });
    EnterChangePlayer();
    b_change_createClick();
    EXPECT_EQ(GameState, gsCreatePlayer);
    EXPECT_TRUE(Get<TGuiEdit>("edit_name").IsFocused());
    Sounds.clear();
    Press(27);
    EXPECT_EQ(GameState, gsChangePlayer);
    EXPECT_TRUE(Sounds.empty()) << "Esc goes back without the click";

    b_change_createClick();
    Type("edit_name", "   ");
    Frame();
    EXPECT_FALSE(Enabled("b_create_create"));
    b_create_createClick();
    EXPECT_EQ(GameState, gsCreatePlayer);
    // The box already holds three blanks, so the text read on Enter is "   Ann". A second "Ann" is
    // accepted, since names need not differ.
    Type("edit_name", "Ann");
    Press(13);
    EXPECT_EQ(GameState, gsChangePlayer);
    EXPECT_EQ(PlayerCount, 2);
    EXPECT_EQ(PlayerIndex, 1);
    // The new profile is current, so the refilled list selects its row, 1.
    EXPECT_EQ(Get<TGuiListBox>("players").ItemIndex(), 1);
    EXPECT_EQ(Players[1], "Ann") << "the blanks typed first are dropped";
    b_change_createClick();
    EXPECT_EQ(Get<TGuiEdit>("edit_name").Text, "") << "the box is emptied on entry";
}

TEST_F(ProfileScreens, TheTenthProfileClosesTheNewPlayerScreen)
{
    for (int k = 0; k < 9; ++k)
        ASSERT_TRUE(AddProfile("P" + std::to_string(k)));
    EnterChangePlayer();
    b_change_createClick();
    Type("edit_name", "Tenth");
    Press(13);
    EXPECT_EQ(PlayerCount, 10);
    EXPECT_FALSE(Enabled("b_change_create"));
    Sounds.clear();
    // The list is full at ten, so the handler must refuse even when called past the disabled
    // button: no screen change and no click sound.
    b_change_createClick();
    EXPECT_EQ(GameState, gsChangePlayer);
    EXPECT_TRUE(Sounds.empty());
}

class HighScoreScreens : public ProfileScreens {
protected:
    // Returns the glyphs in the order easy, medium, hard, the same order as ScoreTableView 0 to 2,
    // so a view number can index the result. The chosen tab shows glyph 1 and the others 0. The
    // three states of a button must share one glyph, or a tab would change its look when pressed
    // or disabled.
    std::vector<int> Glyphs()
    {
        std::vector<int> glyphs;
        for (const char* tab : { "b_highscore_easy", "b_highscore_medium", "b_highscore_hard" }) {
            auto& b = Get<TGuiButton>(tab);
            EXPECT_EQ(b.NormalGlyph, b.ClickedGlyph);
            EXPECT_EQ(b.NormalGlyph, b.DisabledGlyph);
            glyphs.push_back(b.NormalGlyph);
        }
        return glyphs;
    }
    // Reads one corner only; the test of the tabs checks that all corners have the same colour.
    TColor TitleColor(const std::string& name) { return Get<TGuiControl>(name).Bkgrnd.Colors.C[0]; }
};

TEST_F(HighScoreScreens, EnteringShowsTheTableOfTheChosenDifficulty)
{
    // The difficulty index in HighScores starts at 1 while ScoreTableView starts at 0, so view 1
    // reads index 2. The first index is the row, also from 1.
    HighScores[1].Name[2] = "Medium best";
    HighScores[1].Score[2] = "5000";
    ScoreTableView = 1;
    EnterHighScore();
    EXPECT_TRUE(Shown("scr_highscore"));
    EXPECT_EQ(Glyphs(), (std::vector<int> { 0, 1, 0 }));
    EXPECT_EQ(Text("name1"), "Medium best");
    EXPECT_EQ(Text("score1"), "5000");
    EXPECT_EQ(Text("score10"), "100");
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(Text("n" + std::to_string(r)), std::to_string(r));
}

TEST_F(HighScoreScreens, TabsRefillTheRowsAndColourTheTitles)
{
    struct Case {
        void (*click)();
        uint8_t view;
        std::vector<int> glyphs;
        TColor color;
    };
    HighScores[2].Name[3] = "Hard second";
    ScoreTableView = 0;
    EnterHighScore();
    // A marker text: if a tab refilled the rank labels too, it would be overwritten.
    Get<TGuiLabel>("n1").SetText("untouched");
    // The hard tab is clicked twice in a row, so choosing the tab already shown must click and
    // refill just the same.
    const std::vector<Case> cases = {
        { b_highscore_hardClick, 2, { 0, 0, 1 }, 0xFF7D7DF6u },
        { b_highscore_hardClick, 2, { 0, 0, 1 }, 0xFF7D7DF6u },
        { b_highscore_mediumClick, 1, { 0, 1, 0 }, 0xFFFDD7A3u },
        { b_highscore_easyClick, 0, { 1, 0, 0 }, 0xFF5CFFB9u },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.view));
        Sounds.clear();
        c.click();
        EXPECT_EQ(ScoreTableView, c.view);
        EXPECT_EQ(Glyphs(), c.glyphs);
        // Row 2 of the clicked table. Only hard has its own text there, so a tab that read the
        // wrong difficulty would show on the change to or from hard.
        EXPECT_EQ(Text("name2"), HighScores[2].Name[c.view + 1]);
        for (const char* title : { "t1", "t2", "t3" }) {
            const auto& corners = Get<TGuiControl>(title).Bkgrnd.Colors.C;
            for (TColor corner : corners)
                EXPECT_EQ(corner, c.color) << title;
        }
        EXPECT_EQ(Sounds, std::vector<std::string> { "check" });
        EXPECT_EQ(GameState, gsHighScore);
    }
    EXPECT_EQ(Text("n1"), "untouched") << "the tabs leave the rank labels alone";
}

TEST_F(HighScoreScreens, TitleColoursStayFromTheLastTabAcrossVisits)
{
    ScoreTableView = 0;
    EnterHighScore();
    const TColor first = TitleColor("t1");
    b_highscore_mediumClick();
    b_highscore_backClick();
    EXPECT_EQ(GameState, gsMainMenu);
    // The view is changed from outside, not by a tab. Entering sets the glyphs to hard, but the
    // titles keep the colour given by the medium tab, because only the tab clicks recolour them.
    ScoreTableView = 2;
    EnterHighScore();
    EXPECT_EQ(Glyphs(), (std::vector<int> { 0, 0, 1 }));
    EXPECT_EQ(TitleColor("t2"), 0xFFFDD7A3u);
    EXPECT_NE(first, 0xFFFDD7A3u) << "the UI file's first colour differs, or the check proves nothing";
}

TEST_F(HighScoreScreens, ClearingResetsAllThreeTablesAndKeepsTheTab)
{
    for (int d = 1; d <= 3; ++d)
        InsertHighScore(d - 1, "Winner", 5000);
    ScoreTableView = 1;
    EnterHighScore();
    b_highscore_clearClick();
    EXPECT_EQ(GameState, gsClearScores);
    EXPECT_FALSE(Shown("scr_highscore"));
    Press(27);
    EXPECT_EQ(GameState, gsHighScore);
    EXPECT_EQ(Text("name1"), "Winner") << "Esc answers no";

    b_highscore_clearClick();
    b_clear_yesClick();
    EXPECT_EQ(GameState, gsHighScore);
    EXPECT_EQ(ScoreTableView, 1);
    EXPECT_EQ(Glyphs(), (std::vector<int> { 0, 1, 0 }));
    EXPECT_EQ(Text("name1"), "Anonymous");
    for (int d = 1; d <= 3; ++d) {
        EXPECT_EQ(HighScores[1].Score[d], "1000");
        EXPECT_EQ(HighScores[10].Score[d], "100");
    }
    // The four are clear, Esc, clear again and yes.
    EXPECT_EQ(Sounds.size(), 4u) << "every button clicks, Esc's no answer too";
}

TEST_F(HighScoreScreens, EscReturnsToTheMainMenu)
{
    EnterHighScore();
    Press(27);
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_FALSE(Shown("scr_highscore"));
    EXPECT_EQ(Sounds, std::vector<std::string> { "check" });
}

TEST_F(HighScoreScreens, TheViewButtonOpensThePageOfTheShownTable)
{
    // Difficulty and the shown table differ on purpose: the page must follow the table, giving
    // type=2, and then type=1 once the medium tab is chosen.
    Difficulty = 0;
    ScoreTableView = 2;
    EnterHighScore();
    b_highscore_viewClick();
    b_highscore_mediumClick();
    b_highscore_viewClick();
    EXPECT_EQ(GameState, gsHighScore);
    ASSERT_EQ(Spawned.size(), 2u);
    EXPECT_NE(Spawned[0].find("/cgi/version.pl?prg=VoskAdrift&show&type=2"), std::string::npos) << Spawned[0];
    EXPECT_NE(Spawned[1].find("/cgi/version.pl?prg=VoskAdrift&show&type=1"), std::string::npos) << Spawned[1];
    // A search backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(Spawned[0].rfind("http://", 0), 0u);
}

TEST_F(HighScoreScreens, AFinishedGameShowsItsTableOnlyWhenTheScoreEnteredIt)
{
    struct Case {
        uint8_t difficulty;
        int32_t score;
        TGameState next;
        int row;
    };
    // The reset tables run from 1000 in row 1 to 100 in row 10, and an equal score goes above the
    // old entry. So 1000 takes row 1, 100 still takes row 10, and 99 enters nowhere and leads to
    // the main menu.
    for (const Case& c : { Case { 1, 1000, gsHighScore, 1 }, Case { 2, 100, gsHighScore, 10 }, Case { 0, 99, gsMainMenu, 0 } }) {
        SCOPED_TRACE(c.score);
        ResetHighScores();
        ScoreTableView = 0;
        PlayerName = "Ann";
        Difficulty = c.difficulty;
        Form1->SetScore(c.score);
        GameState = gsSendScore;
        RecordScore();
        EXPECT_EQ(GameState, c.next);
        if (c.next == gsHighScore) {
            EXPECT_EQ(ScoreTableView, c.difficulty);
            EXPECT_EQ(Glyphs()[c.difficulty], 1);
            EXPECT_EQ(Text("name" + std::to_string(c.row)), "Ann");
            EXPECT_EQ(Text("score" + std::to_string(c.row)), std::to_string(c.score));
            // Each branch leaves the screen that RecordScore opened, so the next case does not
            // start with it still showing.
            LeaveHighScore();
        } else {
            EXPECT_EQ(ScoreTableView, 0);
            LeaveMainMenu();
        }
    }
}

} // namespace
} // namespace vosk::test
