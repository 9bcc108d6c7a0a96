/*
 * Checks how an edit box changes its text, caret, scroll and focus under keys, mouse clicks and
 * direct calls. Play turns a short script into key downs and characters for the Gui, which passes
 * them to the focused control, so the fixture focuses e1 before a test starts. Changes counts e1's
 * OnChange calls, and tests reset it or count on from zero. The geometry tests rest on one set of
 * numbers: a box of 100 x 20, a margin of 2 and letters 8 wide.
 */
#include "GuiTestSupport.h"
#include "platform/Shell.h"

namespace vosk::test {
namespace {

// Plays a script of keys into the focused control: plain characters are typed; {Name} is a
// key down (Home, End, Left, Right, Bksp, Del, Paste = Ctrl+V, V = V without Ctrl) or a
// character by code ({Tab}, {Enter}, {Esc}, {#233}).
void Play(TGuiBase& gui, const std::string& script)
{
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            gui.KeyPress(script[i]);
            continue;
        }
        // A script must close each brace, and a literal { cannot be typed. Leaving i on the
        // closing brace lets the loop's own step go on to the character after it.
        size_t end = script.find('}', i);
        std::string name = script.substr(i + 1, end - i - 1);
        i = end;
        // Backspace and Delete go in as key downs, but Tab, Enter and Esc as characters, because a
        // Tab character is what moves the focus in these tests. {#233} passes through stoi and
        // arrives as the single byte 0xE9.
        if (name == "Home") gui.KeyDown(VK::Home, 0);
        else if (name == "End") gui.KeyDown(VK::End, 0);
        else if (name == "Left") gui.KeyDown(VK::Left, 0);
        else if (name == "Right") gui.KeyDown(VK::Right, 0);
        else if (name == "Bksp") gui.KeyDown(VK::Back, 0);
        else if (name == "Del") gui.KeyDown(VK::Delete, 0);
        else if (name == "Paste") gui.KeyDown('V', ssCtrl);
        else if (name == "V") gui.KeyDown('V', 0);
        else if (name == "Tab") gui.KeyPress('\t');
        else if (name == "Enter") gui.KeyPress('\r');
        else if (name == "Esc") gui.KeyPress('\x1b');
        else if (name[0] == '#') gui.KeyPress(char(std::stoi(name.substr(1))));
        else ADD_FAILURE() << "unknown key " << name;
    }
}

class GuiEdit : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Three edits under one form; e1 is 100 x 20 at (100, 50).
        ASSERT_TRUE(Load(R"({"version":1,"forms":[{"class":"TGuiForm","name":"f","controls":[
            {"class":"TGuiEdit","name":"e1","left":100,"top":50,"font":"mono"},
            {"class":"TGuiEdit","name":"e2","left":100,"top":80,"font":"mono"},
            {"class":"TGuiEdit","name":"e3","left":100,"top":110,"font":"mono"},
            {"class":"TGuiEdit","name":"nofont","left":100,"top":140,"font":"missing"}]}]})"))
            << LastStderr;
        E = Find<TGuiEdit>("e1");
        E->OnChange = [this](TGuiEdit* sender) {
            ++Changes;
            EXPECT_EQ(sender, E);
        };
        E->SetFocus();
    }
    TGuiEdit* E = nullptr;
    int Changes = 0;
};

// Initial to Clipboard set the box up, Script is played, and Text, Caret and Changes are what must
// come out. A MaxLength of 0 means no limit.
struct EditCase {
    const char* Name;
    const char* Initial;
    int MaxLength;
    bool ReadOnly;
    const char* Clipboard;
    const char* Script;
    const char* Text;
    int Caret;
    int Changes;
};

class GuiEditKeys : public GuiEdit, public ::testing::WithParamInterface<EditCase> { };

TEST_P(GuiEditKeys, EditTheTextAsTyped)
{
    const EditCase& c = GetParam();
    // SetText leaves the caret at the end, so each script starts there, not at the beginning.
    E->SetText(c.Initial);
    E->SetMaxLength(c.MaxLength);
    E->ReadOnly = c.ReadOnly;
    // Set for each case, even to an empty text, so that no case pastes what another left behind.
    SetClipboardText(c.Clipboard);
    // The set-up itself reports changes; from here only those made by the script count.
    Changes = 0;
    Play(Gui, c.Script);
    EXPECT_EQ(E->Text, c.Text);
    EXPECT_EQ(E->Caret, c.Caret);
    EXPECT_EQ(Changes, c.Changes);
    EXPECT_EQ(Gui.FocusedControl(), E) << "nothing here moves the focus";
}

// PasteCutsTheTail: Home and two Rights put the caret at 2, the paste makes "ab12cde", the limit
// of 5 leaves "ab12c", and the caret stands behind the pasted text at 4. PasteTrimsAndFilters:
// trimming gives "a", a tab and "b", then the tab is dropped. ReadOnlyMovesTheCaretOnly: the caret
// goes 0, 1, 3, 2 and stays, since typing, deleting and pasting are all refused.
INSTANTIATE_TEST_SUITE_P(Table, GuiEditKeys, ::testing::Values(
    EditCase { "TypeHomeType", "", 0, false, "", "ab{Home}x", "xab", 1, 3 },
    EditCase { "ArrowsAndEnd", "abc", 0, false, "", "{Left}{Left}{Right}{End}{Right}{Home}{Left}", "abc", 0, 0 },
    EditCase { "BackspaceInTheMiddle", "abc", 0, false, "", "{Left}{Bksp}", "ac", 1, 1 },
    EditCase { "BackspaceAtStartStillReportsAChange", "ab", 0, false, "", "{Home}{Bksp}", "ab", 0, 1 },
    EditCase { "DeleteAfterTheCaret", "abc", 0, false, "", "{Home}{Del}", "bc", 0, 1 },
    EditCase { "DeleteAtTheEndStillReportsAChange", "abc", 0, false, "", "{Del}", "abc", 3, 1 },
    EditCase { "FullBoxDropsCharacters", "abcde", 5, false, "", "f", "abcde", 5, 0 },
    EditCase { "PasteCutsTheTail", "abcde", 5, false, "12", "{Home}{Right}{Right}{Paste}", "ab12c", 4, 1 },
    EditCase { "PasteTrimsAndFilters", "", 0, false, "  a\tb\r\n", "{Paste}", "ab", 2, 1 },
    EditCase { "PasteDropsHighCodes", "", 0, false, "x\xE9y\x7F", "{Paste}", "xy", 2, 1 },
    EditCase { "EmptyPasteStillReportsAChange", "q", 0, false, "", "{Paste}", "q", 1, 1 },
    EditCase { "VWithoutCtrlIsNotAPaste", "", 0, false, "zz", "{V}", "", 0, 0 },
    EditCase { "IgnoredCharacters", "", 0, false, "", "{#233}{Enter}{Esc}{#127}{#31}", "", 0, 0 },
    EditCase { "PrintableEdges", "", 0, false, "", " ~", " ~", 2, 2 },
    EditCase { "ReadOnlyMovesTheCaretOnly", "abc", 0, true, "zz", "{Home}{Right}{End}{Left}x{Bksp}{Del}{Paste}{Tab}", "abc", 2, 0 }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuiEdit, SetTextCutsMovesTheCaretAndReportsOnlyRealChanges)
{
    E->SetText("abc");
    EXPECT_EQ(Changes, 1);
    Play(Gui, "{Home}");
    E->SetText("abc");
    EXPECT_EQ(Changes, 1) << "the same text is no change";
    EXPECT_EQ(E->Caret, 3) << "but the caret goes to the end";
    // A lower limit cuts the text at once and pulls the caret back from 3 to 2, as it may not
    // stand behind the end.
    E->SetMaxLength(2);
    EXPECT_EQ(E->Text, "ab");
    EXPECT_EQ(E->Caret, 2);
    EXPECT_EQ(Changes, 1) << "the limit cuts silently";
    E->SetText("\x01xyz");
    EXPECT_EQ(E->Text, "\x01x") << "SetText cuts but does not filter";
    EXPECT_EQ(Changes, 2);
    // Lifts the limit; with 2 still in force, the three digits typed next would be dropped.
    E->SetMaxLength(0);
    Play(Gui, "123");
    EXPECT_EQ(E->Text, "\x01x123");
}

TEST_F(GuiEdit, TabMovesThroughTheSiblingsInTabOrderAndWrapsAround)
{
    auto* e2 = Find<TGuiEdit>("e2");
    auto* e3 = Find<TGuiEdit>("e3");
    auto* nofont = Find<TGuiEdit>("nofont");
    EXPECT_EQ(E->TabOrder, 0);
    EXPECT_EQ(e2->TabOrder, 1);
    EXPECT_EQ(e3->TabOrder, 2);
    EXPECT_EQ(nofont->TabOrder, 3);
    Play(Gui, "{Tab}");
    EXPECT_TRUE(e2->IsFocused());
    // From e2 the three Tabs visit e3, nofont and then e1.
    Play(Gui, "{Tab}{Tab}{Tab}");
    EXPECT_TRUE(E->IsFocused()) << "Tab in the last one focuses the first";

    // Moving one order onto another pushes the others up in a chain, keeping them distinct.
    e3->SetTabOrder(0);
    // e3 takes 0, so e1 moves from 0 to 1 and e2 from 1 to 2. The chain ends there, because 2 is
    // the place e3 has just left, and nofont keeps 3.
    EXPECT_EQ(e3->TabOrder, 0);
    EXPECT_EQ(E->TabOrder, 1);
    EXPECT_EQ(e2->TabOrder, 2);
    EXPECT_EQ(nofont->TabOrder, 3);
    Play(Gui, "{Tab}");
    EXPECT_TRUE(e2->IsFocused());
    // The first Tab reaches nofont at 3, the second wraps to e3, which is now the lowest.
    Play(Gui, "{Tab}{Tab}");
    EXPECT_TRUE(e3->IsFocused());
}

TEST_F(GuiEdit, TabOrderFromTheFileStaysDistinct)
{
    ASSERT_TRUE(Load(R"({"version":1,"forms":[{"class":"TGuiForm","controls":[
        {"class":"TGuiEdit","name":"a","TabOrder":5},
        {"class":"TGuiEdit","name":"b","TabOrder":5},
        {"class":"TGuiEdit","name":"c","TabOrder":2147483647},
        {"class":"TGuiEdit","name":"d","TabOrder":2147483647}]}]})"));
    // b asks for 5 after a already has it, so the later one wins and a is pushed up to 6.
    EXPECT_EQ(Find<TGuiEdit>("a")->TabOrder, 6);
    EXPECT_EQ(Find<TGuiEdit>("b")->TabOrder, 5);
    EXPECT_EQ(Find<TGuiEdit>("c")->TabOrder, 2147483647) << "at the top of the range nothing can move up";
    Find<TGuiEdit>("b")->SetFocus();
    Gui.KeyPress('\t');
    EXPECT_TRUE(Find("a")->IsFocused());
}

struct RectCase {
    const char* Text;
    float Interleave;
    int Index;
    TRect Expected;
};

class GuiEditCharRect : public GuiEdit, public ::testing::WithParamInterface<RectCase> { };

TEST_P(GuiEditCharRect, CellsFollowTheFontWidths)
{
    const RectCase& c = GetParam();
    // Goes in before SetText, which scrolls by the font's widths.
    Fonts.Font("mono")->Interleave = c.Interleave;
    E->SetText(c.Text);
    TRect r = E->CharRect(c.Index);
    EXPECT_EQ(r.Left, c.Expected.Left);
    EXPECT_EQ(r.Top, c.Expected.Top);
    EXPECT_EQ(r.Right, c.Expected.Right);
    EXPECT_EQ(r.Bottom, c.Expected.Bottom);
    Fonts.Font("mono")->Interleave = 0;
}

// A cell starts at 2 + index * (8 + spacing) and is 8 wide: index 2 without spacing runs from 18
// to 26, index 1 with spacing 1 from 11 to 19. The cell after the last letter is 10 wide, half of
// the height 20, so index 3 runs from 26 to 36. Top and bottom keep the margin of 2.
INSTANTIATE_TEST_SUITE_P(Table, GuiEditCharRect, ::testing::Values(
    RectCase { "abc", 0, 0, { 2, 2, 10, 18 } },
    RectCase { "abc", 0, 2, { 18, 2, 26, 18 } },
    RectCase { "abc", 0, 3, { 26, 2, 36, 18 } }, // after the last: half the height wide
    RectCase { "", 0, 0, { 2, 2, 12, 18 } },
    RectCase { "abc", 1, 0, { 2, 2, 10, 18 } }, // the letter spacing is not part of the cell
    RectCase { "abc", 1, 1, { 11, 2, 19, 18 } },
    RectCase { "abc", 1, 3, { 29, 2, 39, 18 } }),
    [](const ::testing::TestParamInfo<RectCase>& info) {
        const RectCase& c = info.param;
        // GoogleTest wants unique names of letters, digits and underscores, so an empty text is
        // spelled out and the spacing is written as a whole number.
        return std::string(*c.Text ? c.Text : "empty") + "_spacing" + std::to_string(int(c.Interleave)) + "_cell"
            + std::to_string(c.Index);
    });

TEST_F(GuiEdit, LongTextScrollsSoTheEndBlockEndsInsideTheBoxAndHomeScrollsBack)
{
    E->SetText(std::string(20, 'w')); // 160 px in a 100 px box
    EXPECT_EQ(E->Scroll, 74) << "SetText keeps the caret in view";
    Play(Gui, "{Home}");
    EXPECT_EQ(E->Scroll, 0);
    Play(Gui, "{End}");
    // Text width, both margins and the end block, less the box width.
    EXPECT_EQ(E->Scroll, 160 + 4 + 10 - 100) << "the maximum";
    TRect end = E->CharRect(20);
    // CharRect does not count the scroll: the end block runs from 162 to 172, and less 74 it ends
    // at 98, the right margin.
    EXPECT_EQ(end.Right - E->Scroll, E->Width() - 2);
    EXPECT_FALSE(E->CaretHidden());

    // Walking left stops scrolling until the caret would leave the box.
    for (int i = 0; i < 9; ++i)
        Play(Gui, "{Left}");
    // The caret is now at 11, whose cell starts at 90; less 74 that is 16, still in view.
    EXPECT_EQ(E->Scroll, 74);
    for (int i = 0; i < 3; ++i)
        Play(Gui, "{Left}");
    EXPECT_EQ(E->Caret, 8);
    // Cell 8 starts at 66, left of the scrolled view, so the box scrolls to 64 and the caret
    // stands on the left margin.
    EXPECT_EQ(E->Scroll, E->CharRect(8).Left - 2);

    E->SetScroll(-5);
    EXPECT_EQ(E->Scroll, 0);
    E->SetScroll(1000);
    EXPECT_EQ(E->Scroll, 74);
    E->SetText("ab");
    EXPECT_EQ(E->Scroll, 0) << "a shorter text scrolls back";
}

struct PointCase {
    const char* Name;
    int X, Y; // inside the box
    int Caret;
};

class GuiEditClick : public GuiEdit, public ::testing::WithParamInterface<PointCase> { };

TEST_P(GuiEditClick, PutsTheCaretOnTheCellUnderThePointer)
{
    const PointCase& c = GetParam();
    E->SetText("abc");
    // No case expects 1, so a click that leaves the caret alone cannot pass.
    E->Caret = 1;
    Gui.MouseDown(100 + c.X, 50 + c.Y, TMouseButton::mbLeft, 0);
    EXPECT_EQ(E->Caret, c.Caret);
}

// Edges belong to the cell on both sides: x = 10 ends cell 0 and starts cell 1, and the earlier
// one wins. A point in no cell, as in the margins or past the text, puts the caret at the end,
// here 3.
INSTANTIATE_TEST_SUITE_P(Table, GuiEditClick, ::testing::Values(
    PointCase { "FirstCell", 5, 10, 0 },
    PointCase { "SharedEdgeGoesToTheEarlierCell", 10, 10, 0 },
    PointCase { "ThirdCell", 20, 10, 2 },
    PointCase { "EndCell", 30, 10, 3 },
    PointCase { "LeftMargin", 1, 10, 3 },
    PointCase { "TopMargin", 5, 1, 3 },
    PointCase { "BottomEdgeIncluded", 5, 18, 0 },
    PointCase { "PastTheText", 80, 10, 3 }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuiEdit, ClickInAScrolledBoxCountsTheScroll)
{
    E->SetText(std::string(20, 'w'));
    ASSERT_EQ(E->Scroll, 74);
    Gui.MouseDown(100 + 5, 55, TMouseButton::mbLeft, 0); // 5 + 74 = 79 in text: the 10th cell
    // Cell 9 runs from 74 to 82 and so holds 79.
    EXPECT_EQ(E->Caret, 9);
    EXPECT_EQ(E->Scroll, 74);
    Gui.MouseUp(100 + 5, 55, TMouseButton::mbLeft, 0);
    Gui.MouseDown(100 + 5, 55, TMouseButton::mbRight, 0);
    EXPECT_EQ(E->Caret, 9) << "only the left button places the caret";
}

TEST_F(GuiEdit, WithoutAFontClicksAndScrollingChangeNothing)
{
    auto* e = Find<TGuiEdit>("nofont");
    e->SetText("abcdef");
    e->Caret = 2;
    Click(e, 3, 10);
    EXPECT_EQ(e->Caret, 2);
    EXPECT_TRUE(e->IsFocused());
    TRect r = e->CharRect(0);
    // The OR of the four is 0 only when each of them is 0.
    EXPECT_EQ(r.Left | r.Top | r.Right | r.Bottom, 0);
    e->SetScroll(-7);
    EXPECT_EQ(e->Scroll, -7) << "no clamping without a font";
    EXPECT_FALSE(e->CaretHidden());
    Play(Gui, "x");
    EXPECT_EQ(e->Text, "abxcdef") << "typing still works";
}

TEST_F(GuiEdit, FilterTextTrimsThenDropsWhatIsNotPrintable)
{
    struct Row {
        std::string In, Out;
    };
    // Trimming comes first, so spaces laid bare by the dropping stay: in the last row the high
    // codes at the ends shield the spaces, and " x " keeps them.
    for (const Row& r : std::vector<Row> { { "", "" }, { " \t\r\n", "" }, { "  a\tb\n", "ab" }, { "a b", "a b" },
             { "\x01z\xFF", "z" }, { "\xE9 x \xE9", " x " } }) {
        std::string s = r.In;
        TGuiEdit::FilterText(s);
        EXPECT_EQ(s, r.Out) << "in: " << r.In;
    }
}

TEST_F(GuiEdit, OtherTagsMakeTheBoxInert)
{
    // Neither plain editing nor key capture applies to this tag. SetText still works, since only
    // keys and the mouse are ignored.
    E->Tag = 2;
    E->SetText("ab");
    Play(Gui, "x{Bksp}{Home}");
    Gui.MouseDown(105, 55, TMouseButton::mbLeft, 0);
    EXPECT_EQ(E->Text, "ab");
    EXPECT_EQ(E->Caret, 2);
}

} // namespace
} // namespace vosk::test
