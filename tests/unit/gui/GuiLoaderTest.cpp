/*
 * Feeds JSON UI descriptions to the GUI loader and checks both the controls that come out and the
 * problems reported for bad input. Most tests go through the fixture's Load, which parses the text
 * under the name "test.ui" and keeps what was printed to standard error, then look controls up by
 * name in the same Gui. Tests that need the loader's own lists of duplicates, fonts and images run
 * a TGuiLoader on a separate root. Several tests first load a good form called "old", so that an
 * empty GUI afterwards proves the failed load removed it.
 */
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "GuiTestSupport.h"
#include "HostileFiles.h"
#include "platform/FileRead.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiGauge.h"
#include "platform/gui/TGuiLabel.h"
#include "platform/gui/TGuiListBox.h"

namespace vosk::test {
namespace {

class GuiLoader : public GuiFixture { };

TEST_F(GuiLoader, AppliesPropertiesOfEveryKind)
{
    ASSERT_TRUE(Load(R"({"version":1,"forms":[
      {"class":"TGuiForm","name":"scr_a","left":10,"top":20,"width":300,"height":200,"visible":false,
       "bkgrnd":{"colors":["#11223344","#55667788","#99AABBCC","#DDEEFF00"]},
       "controls":[
        {"class":"TGuiButton","name":"b_one","LEFT":5,"caption":"Go","tag":3,"enabled":false,
         "font":{"name":"mono","top":"#FF0000","bottom":"#00FF0080"},"image":"glyph","clickedglyph":2},
        {"class":"TGuiLabel","name":"l","text":"caf\u00e9 \u4e2d","alignment":"Right","border":"#102030"},
        {"class":"TGuiGauge","name":"g","minvalue":0,"maxvalue":250,"theta":125},
        {"class":"TGuiListBox","name":"list","items":["a","b","c"],"itemindex":1},
        {"class":"TGuiEdit","name":"e","MaxLength":3,"Text":"abcdef","Selector":{"visible":false}}
       ]}]})"))
        << LastStderr;
    auto* form = Find("SCR_A");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->Visible);
    // Right is left plus width: 10 + 300.
    EXPECT_EQ(form->GetScreenRect().Right, 310);
    EXPECT_TRUE(form->Bkgrnd.Visible) << "colours given make a fill visible";
    // The first pair of digits lands in the lowest byte: #11223344 has red 11, green 22, blue 33
    // and alpha 44, which reads 0x44332211 as a number.
    EXPECT_EQ(form->Bkgrnd.Colors.C[0], 0x44332211u) << "#RRGGBBAA becomes $AABBGGRR";
    EXPECT_EQ(form->Bkgrnd.Colors.C[3], 0x00FFEEDDu);

    auto* b = Find<TGuiButton>("b_one");
    // The form stands at 10 and the button at 5 inside it, so its left edge on the screen is 15.
    EXPECT_EQ(b->GetScreenRect().Left, 15) << "property names ignore case, positions are relative";
    EXPECT_EQ(b->Caption, "Go");
    EXPECT_EQ(b->Tag, 3);
    EXPECT_FALSE(b->Enabled);
    EXPECT_EQ(b->Font.Name(), "mono");
    // Six digits carry no alpha, and the loader takes it as FF. The eight digits of Bottom below
    // give their own alpha, 80.
    EXPECT_EQ(b->Font.Top, 0xFF0000FFu);
    EXPECT_EQ(b->Font.Bottom, 0x8000FF00u);
    // Resolves because the fixture added a block font under the name "mono" before the load.
    EXPECT_NE(b->Font.GetFont(), nullptr);
    // The fixture attaches no image list, so this checks the stored name and not a loaded picture.
    EXPECT_EQ(b->ImageName, "glyph");
    EXPECT_EQ(b->ClickedGlyph, 2);

    auto* l = Find<TGuiLabel>("l");
    // U+00E9 fits in one byte and becomes E9. U+4E2D lies above 255, so a single '?' replaces the
    // whole character.
    EXPECT_EQ(l->Text, "caf\xE9 ?") << "text becomes 8-bit; what does not fit becomes '?'";
    EXPECT_EQ(l->Alignment, TGuiAlignment::Right);
    EXPECT_TRUE(l->Border.Visible);
    // One colour given as a plain string fills the corners alike, so corner 2 holds #102030 with
    // full alpha.
    EXPECT_EQ(l->Border.Colors.C[2], 0xFF302010u);

    EXPECT_EQ(Find<TGuiGauge>("g")->Theta, 125);
    EXPECT_EQ(Find<TGuiListBox>("list")->ItemIndex(), 1);
    auto* e = Find<TGuiEdit>("e");
    // MaxLength stands before Text in the JSON. Swapping the two there would test a different
    // path, since the limit would arrive after the text was set.
    EXPECT_EQ(e->Text, "abc") << "properties apply in file order: the limit cuts the text";
    EXPECT_FALSE(e->Selector.Visible);
    EXPECT_EQ(e->Selector.Colors.C[0], 0x80D67563u) << "a fill keeps the colours it is not given";
}

// One row of the table below: text that must fail to load, with the 1-based line and a piece of
// the reason expected in the first problem.
struct BadFile {
    const char* Name;
    const char* Json;
    // Counted by the \n escapes inside Json, so moving a line break in a row means changing this
    // number too.
    int Line;
    // Matched as a substring, so the loader may word the rest of its message freely.
    const char* Reason;
};

// Deriving from GuiLoader keeps Load and Gui available, while WithParamInterface adds GetParam for
// the rows.
class GuiLoaderErrors : public GuiLoader, public ::testing::WithParamInterface<BadFile> { };

TEST_P(GuiLoaderErrors, LeaveTheGuiEmptyAndNameLineAndReason)
{
    const BadFile& bad = GetParam();
    // Without this control in place, the two checks for an empty GUI would pass even if a failed
    // load left the former contents standing.
    ASSERT_TRUE(Load(R"({"version":1,"forms":[{"class":"TGuiForm","name":"old"}]})"));
    EXPECT_FALSE(Load(bad.Json));
    EXPECT_EQ(Gui.Taskbar().ChildCount(), 0);
    EXPECT_EQ(Gui.FindControl("old"), nullptr);
    // Must be an ASSERT: front() on an empty vector is undefined behaviour, so the test has to
    // stop here.
    ASSERT_FALSE(Gui.Taskbar().Problems().empty());
    const TUiProblem& p = Gui.Taskbar().Problems().front();
    EXPECT_EQ(p.Line, bad.Line) << p.Reason;
    EXPECT_NE(p.Reason.find(bad.Reason), std::string::npos) << p.Reason;
    // One line on standard error, after the program's name, naming the file and the line.
    EXPECT_EQ(std::count(LastStderr.begin(), LastStderr.end(), '\n'), 1) << LastStderr;
    // The short program name is a GNU extension declared in <cerrno>. For the NotJson row the
    // expected text after it is ": test.ui:3: ".
    const std::string start = std::string(program_invocation_short_name) + ": test.ui:" + std::to_string(bad.Line) + ": ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(LastStderr.rfind(start, 0), 0u) << LastStderr;
}

INSTANTIATE_TEST_SUITE_P(Table, GuiLoaderErrors, ::testing::Values(
    BadFile { "NotJson", "{\"version\":1,\n\"forms\":[\n{\"class\":\"TGuiForm\",,}]}", 3, "not valid JSON" },
    BadFile { "Truncated", "{\"version\":1,\"forms\":[", 1, "not valid JSON" },
    BadFile { "NotObject", "[1,2]", 1, "must be a JSON object" },
    BadFile { "NoVersion", "{\"forms\":[]}", 1, "\"version\" is missing" },
    BadFile { "WrongVersion", "{\"version\":2,\"forms\":[]}", 1, "must be 1" },
    BadFile { "ExtraTopKey", "{\"version\":1,\"forms\":[],\n\"fonts\":{}}", 2, "unknown top-level key" },
    BadFile { "UnknownClass", "{\"version\":1,\"forms\":[\n{\"class\":\"TGuiButon\"}]}", 2, "unknown class \"TGuiButon\"" },
    BadFile { "NoClass", "{\"version\":1,\"forms\":[\n{\"name\":\"x\"}]}", 2, "needs \"class\"" },
    BadFile { "UnknownProperty", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"name\":\"f\",\n\"captoin\":\"x\"}]}", 2, "\"f\" (TGuiForm): unknown property \"captoin\"" },
    BadFile { "PropertyOfOtherClass", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\n\"caption\":\"x\"}]}", 2, "unknown property \"caption\"" },
    BadFile { "WrongKind", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\n\"left\":\"10\"}]}", 2, "must be a 32-bit integer, found a string" },
    BadFile { "Fraction", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"left\":1.5}]}", 1, "must be a 32-bit integer" },
    BadFile { "TooBig", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"left\":2147483648}]}", 1, "must be a 32-bit integer" },
    BadFile { "PositionOutOfRange", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"top\":1000001}]}", 1, "value not accepted" },
    BadFile { "NegativeSize", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"width\":-1}]}", 1, "value not accepted" },
    BadFile { "BadColour", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\n\"bkgrnd\":\"#12345\"}]}", 2, "not a colour" },
    BadFile { "BadColourInList", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"bkgrnd\":{\"colors\":[\n\"#GG0000\"]}}]}", 2, "not a colour" },
    BadFile { "ThreeColours", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"bkgrnd\":{\"colors\":[\"#000000\",\"#000000\",\"#000000\"]}}]}", 1, "1 or 4 colours" },
    BadFile { "BadFontKey", "{\"version\":1,\"forms\":[{\"class\":\"TGuiLabel\",\"font\":{\"size\":3}}]}", 1, "unknown font key" },
    BadFile { "BadAlignment", "{\"version\":1,\"forms\":[{\"class\":\"TGuiLabel\",\"alignment\":\"middle\"}]}", 1, "value not accepted" },
    BadFile { "ItemsNotStrings", "{\"version\":1,\"forms\":[{\"class\":\"TGuiListBox\",\"items\":[\"a\",1]}]}", 1, "array of strings" },
    BadFile { "ControlsNotArray", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\n\"controls\":{}}]}", 2, "\"controls\" must be an array" },
    BadFile { "ProblemInChild", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"controls\":[\n{\"class\":\"TGuiEdit\",\"MaxLength\":true}]}]}", 2, "must be a 32-bit integer, found a Boolean" },
    BadFile { "NumberBeforeLineBreak", "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\n\"visible\":5\n}]}", 2, "must be true or false" },
    BadFile { "TooDeep", "{\"version\":1,\"forms\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}", 1, "nested more than 64 deep" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuiLoader, ReportsEveryProblemNotOnlyTheFirst)
{
    // Three faults on three lines: the unknown properties "a" and "b" of the form, then the
    // unknown class "Nope". The loader must carry on past a bad property and past a bad control to
    // find them.
    EXPECT_FALSE(Load("{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"a\":1,\n\"b\":2},\n{\"class\":\"Nope\"}]}"));
    ASSERT_EQ(Gui.Taskbar().Problems().size(), 3u);
    EXPECT_EQ(Gui.Taskbar().Problems()[2].Line, 3);
    // Standard error spells out one problem and only counts the others, 3 - 1 = 2. The full list
    // stays in Problems().
    EXPECT_NE(LastStderr.find("and 2 more problems"), std::string::npos) << LastStderr;
}

TEST_F(GuiLoader, DuplicateNamesLoadButAreReportedToTheChecker)
{
    const char* json = "{\"version\":1,\"forms\":[{\"class\":\"TGuiForm\",\"name\":\"f\",\"controls\":[\n"
                       "{\"class\":\"TGuiButton\",\"name\":\"b_x\",\"tag\":1}]},\n"
                       "{\"class\":\"TGuiButton\",\n\"name\":\"B_X\",\"tag\":2}]}";
    ASSERT_TRUE(Load(json));
    // The nested button is reached through form "f" before the second top-level entry, so tag 1 is
    // found although "B_X" differs only in case.
    EXPECT_EQ(Gui.FindControl("b_x")->Tag, 1) << "the first found depth-first wins";
    // The Taskbar call returns only success or failure, so the same text is loaded again through a
    // loader whose lists can be read.
    TGuiTaskbar root(nullptr);
    TGuiLoader loader;
    ASSERT_TRUE(loader.Load(json, root));
    ASSERT_EQ(loader.Duplicates().size(), 1u);
    // Points at the repeated name itself, and the reason refers back to the line of the first use.
    EXPECT_EQ(loader.Duplicates()[0].Line, 4);
    EXPECT_NE(loader.Duplicates()[0].Reason.find("line 2"), std::string::npos);
}

TEST_F(GuiLoader, CollectsFontAndImageNamesWithTheirLines)
{
    TGuiTaskbar root(nullptr);
    TGuiLoader loader;
    // The font is given here as a plain string and the disabled font as an object with a name, so
    // both notations pass through the collector.
    ASSERT_TRUE(loader.Load("{\"version\":1,\"forms\":[{\"class\":\"TGuiButton\",\n\"font\":\"gui_button\",\n"
                            "\"disabledfont\":{\"name\":\"\"},\"image\":\"switch.glyph\"}]}",
        root));
    ASSERT_EQ(loader.FontNames().size(), 1u) << "an empty font name is no reference";
    EXPECT_EQ(loader.FontNames()[0].Name, "gui_button");
    EXPECT_EQ(loader.FontNames()[0].Line, 2);
    ASSERT_EQ(loader.ImageNames().size(), 1u);
    EXPECT_EQ(loader.ImageNames()[0].Line, 3);
}

TEST_F(GuiLoader, MissingFileLeavesTheGuiEmptyWithOneMessage)
{
    ASSERT_TRUE(Load(R"({"version":1,"forms":[{"class":"TGuiForm","name":"old"}]})"));
    testing::internal::CaptureStderr();
    // Load handles only text, so tests that read from a file capture standard error themselves.
    EXPECT_FALSE(Gui.Taskbar().LoadFromFile(std::string(VOSK_TEST_TMP) + "/no-such-ui-file.json"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Gui.Taskbar().ChildCount(), 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no-such-ui-file.json: cannot read the UI file"), std::string::npos) << err;
}

TEST_F(GuiLoader, WhatIsNotARegularFileIsRefusedWithItsReason)
{
    const std::string path = std::string(VOSK_TEST_TMP) + "/special-ui.json";
    std::filesystem::create_directories(VOSK_TEST_TMP);
    // The cases share one path, and "old" is loaded again in each round because the round before
    // ended with an empty GUI.
    for (const SpecialFileCase& c : SpecialFileCases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Load(R"({"version":1,"forms":[{"class":"TGuiForm","name":"old"}]})"));
        ASSERT_TRUE(MakeSpecialFile(path, c.Kind, FileLimits::TextFile));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Gui.Taskbar().LoadFromFile(path));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Gui.Taskbar().ChildCount(), 0);
        EXPECT_NE(err.find("special-ui.json: cannot read the UI file"), std::string::npos) << err;
        ASSERT_FALSE(Gui.Taskbar().Problems().empty());
        // Standard error is checked for the general message, while the reason particular to this
        // kind of file is looked for in the problem list.
        EXPECT_NE(Gui.Taskbar().Problems().front().Reason.find(c.Reason), std::string::npos);
    }
    // Removes a directory with its contents as well as a single file, so it suits whatever kind
    // the last case left behind.
    std::filesystem::remove_all(path);
}

// Runs the real UI description through the loader, so a misspelt class or property in the assets
// fails here with the loader's message.
TEST_F(GuiLoader, TheGamesUiFilePassesTheRegistry)
{
    const std::string path = std::string(VOSK_SOURCE_DIR) + "/assets/ui/gfx.json";
    // The stream converts to false when the file cannot be opened, and the test is then skipped,
    // not failed.
    if (!std::ifstream(path))
        GTEST_SKIP() << "no UI file in the assets yet";
    testing::internal::CaptureStderr();
    bool ok = Gui.Taskbar().LoadFromFile(path);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok) << err;
    EXPECT_NE(Gui.FindControl("scr_mainmenu"), nullptr);
}

TEST_F(GuiLoader, FindControlIsDepthFirstAndIgnoresCase)
{
    ASSERT_TRUE(Load(R"({"version":1,"forms":[
      {"class":"TGuiForm","name":"one","controls":[
        {"class":"TGuiForm","name":"panel","controls":[{"class":"TGuiLabel","name":"Target","tag":1}]},
        {"class":"TGuiLabel","name":"target","tag":2}]},
      {"class":"TGuiLabel","name":"TARGET","tag":3}]})"));
    // The walk goes one, panel, Target, so tag 1 comes first. A search level by level would have
    // met the top-level TARGET with tag 3 earlier.
    EXPECT_EQ(Gui.FindControl("tArGeT")->Tag, 1);
    EXPECT_EQ(Gui.FindControl("missing"), nullptr);
    // Matching ignores case, but the control keeps its name as the file spelt it.
    EXPECT_EQ(Gui.FindControl("ONE")->Name, "one");
}

TEST_F(GuiLoader, PropertyTableServesGetAndSetByName)
{
    ASSERT_TRUE(Load(R"({"version":1,"forms":[{"class":"TGuiEdit","name":"e"}]})"));
    auto* e = Find<TGuiEdit>("e");
    const TGuiPropertyTable& t = e->Properties();
    EXPECT_EQ(t.ClassName, "TGuiEdit");
    EXPECT_EQ(t.Description, "TGuiEdit is a simple box with editable text.");
    const TGuiProperty* tab = t.Find("taborder");
    ASSERT_NE(tab, nullptr);
    // The id is part of what is tested, so renumbering the property table means changing this
    // line.
    EXPECT_EQ(tab->Id, 0xA006);
    EXPECT_EQ(tab->Description, "The order in which this control is selected by TAB key");
    EXPECT_TRUE(e->SetProp("text", TGuiValue(std::string("hi"))));
    TGuiValue v;
    // Written as "text" and read back as "TEXT": both directions find the same property. The
    // result comes through v, and the return value tells whether the name was found.
    ASSERT_TRUE(e->GetProp("TEXT", v));
    EXPECT_EQ(std::get<std::string>(v), "hi");
    // The string "5" is not converted to a number, just as the loader refuses "10" for left.
    EXPECT_FALSE(e->SetProp("MaxLength", TGuiValue(std::string("5")))) << "wrong kind is refused";
    EXPECT_FALSE(e->SetProp("nosuch", TGuiValue(1)));
    // Fills are fetched by numeric id, not by name.
    EXPECT_NE(e->GetFill(0xA004), nullptr);
}

} // namespace
} // namespace vosk::test
