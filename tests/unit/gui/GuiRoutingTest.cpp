/*
 * Feeds synthetic mouse and key events to a loaded control tree and checks which control receives
 * them, where the focus goes and how z-order and hiding change the result. The shared fixture
 * loads the layout before each of its tests and collects button clicks by name in one string. A
 * parameterised test replays press, move and release over that fixture, one table row per run. The
 * list box test builds its own GUI instead. No canvas is attached, so results are read from state
 * and geometry.
 */
#include "GuiTestSupport.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiListBox.h"

namespace vosk::test {
namespace {

// Two overlapping forms; on the front one a panel with a button, a label lying over the
// button's right half, and two edits.
const char* Layout = R"({"version":1,"forms":[
  {"class":"TGuiForm","name":"back","left":0,"top":0,"width":800,"height":600,"controls":[
    {"class":"TGuiButton","name":"b_back","left":100,"top":100,"width":100,"height":40}]},
  {"class":"TGuiForm","name":"front","left":50,"top":50,"width":400,"height":300,"controls":[
    {"class":"TGuiForm","name":"panel","left":0,"top":0,"width":400,"height":300,"controls":[
      {"class":"TGuiButton","name":"b_front","left":100,"top":100,"width":100,"height":40},
      {"class":"TGuiLabel","name":"over","left":150,"top":100,"width":50,"height":40,"text":"x"},
      {"class":"TGuiEdit","name":"e1","left":10,"top":200,"font":"mono"},
      {"class":"TGuiEdit","name":"e2","left":200,"top":200,"font":"mono"}]}]}]})";

class GuiRouting : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // A fatal failure here makes gtest skip the test body, so the tests may rely on the
        // controls of the layout existing.
        ASSERT_TRUE(Load(Layout)) << LastStderr;
        for (const char* name : { "b_back", "b_front" })
            Gui.FindControl(name)->OnClick = [this, name](TGuiControl* sender) {
                Clicks += name;
                // The control is looked up again at click time, so the check compares with
                // whatever currently bears the name.
                EXPECT_EQ(sender, Gui.FindControl(name));
            };
    }
    // Names are appended, not assigned: a click delivered twice would read "b_frontb_front" and
    // fail the comparison.
    std::string Clicks;
};

struct ClickCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* Name;
    const char* Setup; // what is changed before the click
    int DownX, DownY, UpX, UpY;
    TMouseButton Button;
    const char* Expected;
};

class GuiClickRule : public GuiRouting, public ::testing::WithParamInterface<ClickCase> { };

TEST_P(GuiClickRule, ReachesOnlyAVisibleEnabledControlPressedAndReleased)
{
    const ClickCase& c = GetParam();
    // Copied into a std::string so that == compares characters, not pointers. An empty setup
    // matches no branch and leaves the layout as loaded.
    std::string setup = c.Setup;
    if (setup == "hide panel")
        Gui.FindControl("panel")->Visible = false;
    else if (setup == "hide front")
        Gui.FindControl("front")->SetVisible(false);
    else if (setup == "disable button")
        Gui.FindControl("b_front")->Enabled = false;
    else if (setup == "front to back")
        Gui.FindControl("front")->SendToBack();
    Gui.MouseDown(c.DownX, c.DownY, c.Button, 0);
    // The halfway move makes the press a drag: from (160,160) to (300,300) it passes (230,230),
    // already below b_front, whose bottom is at 190.
    Gui.MouseMove((c.DownX + c.UpX) / 2, (c.DownY + c.UpY) / 2, c.Button, 0);
    Gui.MouseUp(c.UpX, c.UpY, c.Button, 0);
    EXPECT_EQ(Clicks, c.Expected);
}

// b_front lies at (150..250, 150..190) on screen, b_back at (100..200, 100..140) behind it.
INSTANTIATE_TEST_SUITE_P(Table, GuiClickRule, ::testing::Values(
    ClickCase { "Plain", "", 160, 160, 165, 165, TMouseButton::mbLeft, "b_front" },
    ClickCase { "FrontFormCoversTheBackButton", "", 190, 130, 190, 130, TMouseButton::mbLeft, "" },
    ClickCase { "ThroughALabel", "", 240, 180, 240, 180, TMouseButton::mbLeft, "b_front" },
    ClickCase { "ReleasedElsewhere", "", 160, 160, 300, 300, TMouseButton::mbLeft, "" },
    ClickCase { "PressedElsewhere", "", 300, 300, 160, 160, TMouseButton::mbLeft, "" },
    ClickCase { "RightButton", "", 160, 160, 160, 160, TMouseButton::mbRight, "" },
    ClickCase { "HiddenAncestor", "hide panel", 160, 160, 160, 160, TMouseButton::mbLeft, "" },
    ClickCase { "HiddenFormLetsTheBackOneThrough", "hide front", 150, 110, 150, 110, TMouseButton::mbLeft, "b_back" },
    ClickCase { "Disabled", "disable button", 160, 160, 160, 160, TMouseButton::mbLeft, "" },
    ClickCase { "SentToBack", "front to back", 160, 120, 160, 120, TMouseButton::mbLeft, "b_back" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuiRouting, ButtonDownGivesTheFocusBeforeTheEventAndKeysFollowIt)
{
    auto* e1 = Find<TGuiEdit>("e1");
    auto* e2 = Find<TGuiEdit>("e2");
    Click(e2);
    EXPECT_TRUE(e2->IsFocused());
    EXPECT_FALSE(e1->IsFocused());
    EXPECT_EQ(Gui.FocusedControl(), e2);
    Gui.KeyPress('z');
    EXPECT_EQ(e2->Text, "z");
    EXPECT_EQ(e1->Text, "");

    // A disabled control under the pointer takes neither the focus nor the event.
    e1->Enabled = false;
    Click(e1);
    EXPECT_EQ(Gui.FocusedControl(), e2);
    e1->Enabled = true;

    // Keys do not reach a focused control whose form was hidden by a direct write.
    Gui.FindControl("front")->Visible = false;
    // Only Visible of the outer form changed, so e2 is still visible by its own flag; the key must
    // be stopped because of an ancestor.
    Gui.KeyPress('y');
    EXPECT_EQ(e2->Text, "z");
}

TEST_F(GuiRouting, HidingTheFocusedControlHandsTheFocusToTheFirstVisibleEnabledSibling)
{
    auto* e1 = Find<TGuiEdit>("e1");
    auto* e2 = Find<TGuiEdit>("e2");
    auto* button = Find("b_front");
    button->Enabled = false;
    Find("over")->Enabled = false;
    e2->SetFocus();
    // Candidates are tried in layout order: b_front and over are disabled, so e1 comes next.
    e2->SetVisible(false);
    EXPECT_TRUE(e1->IsFocused()) << "the disabled button and label are passed over";
    e2->SetVisible(true);
    EXPECT_TRUE(e1->IsFocused()) << "showing takes the focus only when the parent has none";

    // The same pair of hooks hands the focus on in place: to the first candidate, maybe itself.
    e2->SetFocus();
    // Visible stays true here, so e2 is itself a candidate, but e1 stands before it in the layout
    // and wins.
    e2->HideHook();
    e2->ShowHook();
    EXPECT_TRUE(e1->IsFocused());
    // Once enabled, b_front precedes e1 in the layout, so the next hand-over ends there and not
    // back at e1.
    button->Enabled = true;
    e1->HideHook();
    e1->ShowHook();
    EXPECT_TRUE(button->IsFocused());
}

TEST_F(GuiRouting, UpdateTicksOnlyShowingControls)
{
    auto* e1 = Find<TGuiEdit>("e1");
    Gui.Update();
    Gui.Update();
    EXPECT_EQ(e1->BlinkCounter, 2);
    // Hides an ancestor, not e1 itself: the counter must stop although e1's own flag is unchanged.
    Gui.FindControl("panel")->Visible = false;
    Gui.Update();
    EXPECT_EQ(e1->BlinkCounter, 2);
}

TEST_F(GuiRouting, AClickHandlerMayReplaceTheWholeGui)
{
    // The handler reloads the layout while the click on the old button is still being delivered.
    // The lambda returns void, as ASSERT_TRUE requires, and a failure leaves just the lambda.
    Gui.FindControl("b_front")->OnClick = [this](TGuiControl*) { ASSERT_TRUE(Load(Layout)); };
    Click(Find("b_front"), 10, 10);
    // Neither pointer may keep referring to a control of the replaced tree.
    EXPECT_EQ(Gui.PressedControl(), nullptr);
    EXPECT_EQ(Gui.HoverControl(), nullptr);
    // The same screen point as the click, 150 + 10 on both axes. The new button is fetched by name
    // because the earlier pointer belongs to the old tree.
    Gui.MouseMove(160, 160, TMouseButton::mbLeft, 0);
    EXPECT_EQ(Gui.HoverControl(), Gui.FindControl("b_front"));
}

TEST_F(GuiRouting, PressedLookLastsWhileThePointerStaysOver)
{
    auto* b = Find<TGuiButton>("b_front");
    Gui.MouseDown(160, 160, TMouseButton::mbLeft, 0);
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(b->FaceRect().Top, b->GetScreenRect().Top + 1) << "a face without glyph moves 1 px down";
    Gui.MouseMove(400, 400, TMouseButton::mbLeft, 0);
    EXPECT_FALSE(b->IsPressed());
    // The button was never released, so coming back restores the pressed look, and the release
    // below still counts as one click.
    Gui.MouseMove(160, 160, TMouseButton::mbLeft, 0);
    EXPECT_TRUE(b->IsPressed());
    Gui.MouseUp(160, 160, TMouseButton::mbLeft, 0);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_TRUE(b->IsHovered());
    EXPECT_EQ(Clicks, "b_front");
}

TEST_F(GuiRouting, ZOrderMovesWithBringToFrontAndSendToBack)
{
    auto* back = Find("back");
    auto* front = Find("front");
    back->BringToFront();
    // The taskbar holds the two forms in drawing order, so index 1 is the one in front.
    EXPECT_EQ(Gui.Taskbar().Child(1), back);
    // The point lies below b_back, which ends at y 140, so the form itself is hit.
    EXPECT_EQ(Gui.ControlAt(160, 160), Find("back")) << "the back form now covers the front one";
    back->SendToBack();
    EXPECT_EQ(Gui.Taskbar().Child(1), front);
}

TEST(GuiListBox, ClickSelectsAndTheSelectionScrollsIntoView)
{
    // Declared before gui, which is given its address, so that it is destroyed after it.
    TAsphyreFonts fonts;
    fonts.Add(MakeBlockFont("mono"));
    TGuiBase gui;
    gui.Attach(nullptr, nullptr, &fonts);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(gui.Taskbar().LoadFromText(R"({"version":1,"forms":[{"class":"TGuiListBox","name":"l",
        "left":10,"top":10,"width":100,"height":64,"font":"mono","items":["a","b","c","d","e","f"]}]})", "t"));
    testing::internal::GetCapturedStderr();
    auto* l = dynamic_cast<TGuiListBox*>(gui.FindControl("l"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->RowHeight(), 20);
    // Rows start 2 px inside the box, at y 12; the remaining 60 px hold three rows of 20.
    EXPECT_EQ(l->VisibleRows(), 3);
    EXPECT_EQ(l->ItemIndex(), -1);
    gui.MouseDown(20, 12 + 20 + 5, TMouseButton::mbLeft, 0); // second row
    EXPECT_EQ(l->ItemIndex(), 1);
    // Nothing sets the focus explicitly: the press above gave it to the list, which is why keys
    // arrive.
    gui.KeyDown(VK::End, 0);
    EXPECT_EQ(l->ItemIndex(), 5);
    // Row 5 must be the last of three visible rows, so the top becomes 5 - 3 + 1 = 3.
    EXPECT_EQ(l->TopRow(), 3);
    EXPECT_EQ(l->RowAt(20, 12 + 5), 3) << "rows are hit where they are drawn";
    gui.KeyDown(VK::Up, 0);
    gui.KeyDown(VK::Up, 0);
    gui.KeyDown(VK::Up, 0);
    EXPECT_EQ(l->ItemIndex(), 2);
    // Going 5, 4, 3 needs no scrolling; row 2 lies above the top row and pulls it up by one.
    EXPECT_EQ(l->TopRow(), 2);
    // Items is edited directly, so Changed() has to follow to bring selection and scroll position
    // back in range: index 2 is past the two remaining rows.
    l->Items.resize(2);
    l->Changed();
    EXPECT_EQ(l->ItemIndex(), -1) << "a selection beyond the rows is dropped";
    EXPECT_EQ(l->TopRow(), 0);
    // 45 px down is row 45 / 20 = 2, inside the box but past the last index, 1.
    EXPECT_EQ(l->RowAt(20, 12 + 45), -1) << "no row below the last one";
}

} // namespace
} // namespace vosk::test
