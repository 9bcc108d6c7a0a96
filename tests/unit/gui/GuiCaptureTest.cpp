/*
 * Drives a capture box, an edit with tag 1 that records keys, with clicks, key events and drawn
 * frames, and checks what it shows and which keys remain free. The fixture owns the set of free
 * keys and the box reaches it through FreeKeys. A click empties the box and gives its key back, a
 * free key pressed next leaves the set, and a box left empty shows its old key again only when a
 * frame is drawn.
 */
#include "GuiTestSupport.h"
#include "platform/TAsphyreCanvas.h"
#include "screens/KeySets.h"

namespace vosk::test {
namespace {

// A form with a button first (where the focus goes after a capture) and two capture boxes.
class GuiCapture : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(Load(R"({"version":1,"forms":[{"class":"TGuiForm","name":"keys","controls":[
            {"class":"TGuiButton","name":"b_ok","left":0,"top":0},
            {"class":"TGuiEdit","name":"k_right","left":100,"top":50,"tag":1,"font":"mono"},
            {"class":"TGuiEdit","name":"k_other","left":100,"top":80,"tag":1,"font":"mono","Text":"X"}]}]})"))
            << LastStderr;
        FreeKeys = &Free;
        // The box shows the bound key Right, as start-up would leave it.
        Box = Find<TGuiEdit>("k_right");
        Box->SetLastKey(VK::Right);
        Free.Special.reset(VK::Right);
        // Set before the first frame, so the redisplay of Right already counts as change 1.
        Box->OnChange = [this](TGuiEdit*) { ++Changes; };
        Frame(); // the first frame shows the key's name
    }
    // Free goes away with the fixture, so the pointer to it must not outlive the test.
    void TearDown() override { FreeKeys = nullptr; }

    // One drawn frame (the capture box's redisplay happens while drawing).
    void Frame()
    {
        TAsphyreCanvas sink; // no renderer: queues and drops
        Gui.Attach(&sink, nullptr, &Fonts);
        Gui.Draw();
        // The sink is a local, so the Gui has to let go of it before the function returns.
        Gui.Attach(nullptr, nullptr, &Fonts);
    }

    TFreeKeys Free;
    TGuiEdit* Box = nullptr;
    int Changes = 0;
};

TEST_F(GuiCapture, ClickEmptiesAndGivesTheKeyBackThenAFreeKeyIsCaptured)
{
    EXPECT_EQ(Box->Text, "Right");
    Click(Box);
    EXPECT_EQ(Box->Text, "");
    EXPECT_TRUE(Free.Special.test(VK::Right));
    EXPECT_TRUE(Box->IsFocused());
    Frame();
    EXPECT_EQ(Box->Text, "") << "a focused box waits";

    Gui.KeyDown(VK::Left, 0);
    EXPECT_EQ(Box->Text, "Left");
    EXPECT_EQ(Box->LastKey(), VK::Left);
    EXPECT_FALSE(Free.Special.test(VK::Left));
    EXPECT_TRUE(Find("b_ok")->IsFocused()) << "the focus goes to the parent's first candidate";
    EXPECT_EQ(Changes, 2) << "the click's emptying and the redisplay fire, the key-down capture does not";
    Gui.KeyUp(VK::Left, 0);
    EXPECT_EQ(Box->Text, "Left");
}

TEST_F(GuiCapture, LeavingWithoutAKeyRestoresTheOldOneAtTheNextFrame)
{
    Click(Box);
    Click(Find("b_ok"));
    EXPECT_EQ(Box->Text, "");
    Frame();
    EXPECT_EQ(Box->Text, "Right");
    EXPECT_FALSE(Free.Special.test(VK::Right));
}

TEST_F(GuiCapture, KeysThatAreNotFreeLeaveTheBoxWaiting)
{
    Free.Special.reset(VK::Up); // bound elsewhere
    Click(Box);
    // F1 and Return have no bindable name and Up is taken; 0x141 is 0x100 + 'A', a form KeyName
    // accepts for characters but a key down must not capture.
    for (uint16_t k : { VK::F1, VK::Return, VK::Up, uint16_t(0x141) })
        Gui.KeyDown(k, 0);
    // '!' is 33 and ' ' is 32, the key codes of PageUp and Space, so a typed character must not be
    // looked up among the special keys.
    for (char c : { '\r', '!', ' ' })
        Gui.KeyPress(c);
    EXPECT_EQ(Box->Text, "");
    EXPECT_TRUE(Box->IsFocused());
}

TEST_F(GuiCapture, CharacterKeysAreCapturedByTheirCharacterInUpperCase)
{
    Click(Box);
    Gui.KeyDown('A', 0);
    EXPECT_EQ(Box->Text, "") << "the key down of a letter does nothing";
    Changes = 0;
    Gui.KeyPress('a');
    EXPECT_EQ(Box->Text, "A");
    EXPECT_EQ(Box->LastKey(), uint32_t('A'));
    EXPECT_FALSE(Free.Chars.test('A'));
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Box->IsFocused());
}

TEST_F(GuiCapture, TabAndSpaceAreCapturedOnTheirKeyDown)
{
    for (uint16_t key : { VK::Tab, VK::Space }) {
        // On the second pass this click gives Tab back and empties the box for Space.
        Click(Box);
        // The focus stays with the box after the capture (it is the first candidate), so the
        // character that follows reaches it and finds nothing to take.
        Find("b_ok")->Visible = false;
        Gui.KeyDown(key, 0);
        Gui.KeyPress(char(key));
        EXPECT_EQ(Box->Text, TGuiEdit::KeyName(key));
        EXPECT_FALSE(Free.Special.test(key));
        EXPECT_TRUE(Box->IsFocused()) << "a Tab captured never moves to another edit";
        Find("b_ok")->Visible = true;
    }
}

TEST_F(GuiCapture, AKeyWhileTheBoxStillShowsTextIsAppended)
{
    // SetFocus does not empty the box as a click does, so the new name lands behind the old one.
    Box->SetFocus();
    Gui.KeyDown(VK::Down, 0);
    EXPECT_EQ(Box->Text, "RightDown");
    EXPECT_FALSE(Free.Special.test(VK::Right)) << "the earlier key is not given back";
}

TEST_F(GuiCapture, ABoxThatNeverCapturedGivesNothingBack)
{
    auto* other = Find<TGuiEdit>("k_other");
    EXPECT_EQ(other->LastKey(), 0u);
    const TFreeKeys before = Free;
    // The X from the file is gone for good: with a last key of 0 the frame has nothing to
    // redisplay.
    Click(other);
    EXPECT_EQ(other->Text, "");
    Click(Find("b_ok"));
    Frame();
    EXPECT_EQ(other->Text, "") << "nothing to show again";
    EXPECT_EQ(Free.Special, before.Special);
    EXPECT_EQ(Free.Chars, before.Chars);
}

TEST_F(GuiCapture, ReadOnlyBoxCapturesSpecialKeysOnly)
{
    Box->ReadOnly = true;
    Click(Box);
    EXPECT_TRUE(Free.Special.test(VK::Right)) << "a click still gives the key back";
    Gui.KeyPress('q');
    EXPECT_EQ(Box->Text, "");
    Gui.KeyDown(VK::Home, 0);
    EXPECT_EQ(Box->Text, "Home");
}

TEST_F(GuiCapture, ACapturedCharacterSharingAVirtualKeyCodeComesBackAsTheCharacter)
{
    Click(Box);
    // The apostrophe is character 39 and Right is key code 39. The box must remember which kind it
    // took, or the next click would put 39 back into the wrong set.
    Gui.KeyPress('\'');
    EXPECT_EQ(Box->Text, "'");
    EXPECT_FALSE(Free.Chars.test('\''));
    EXPECT_TRUE(Free.Special.test(VK::Right)) << "Right stays free";
    Click(Box);
    EXPECT_TRUE(Free.Chars.test('\''));
    EXPECT_TRUE(Free.Special.test(VK::Right));
    Click(Find("b_ok"));
    Frame();
    EXPECT_EQ(Box->Text, "'");
    EXPECT_FALSE(Free.Chars.test('\''));
    EXPECT_TRUE(Free.Special.test(VK::Right));
}

TEST_F(GuiCapture, WithoutTheMainFormsSetsNothingIsCaptured)
{
    FreeKeys = nullptr;
    // The click still empties the box, but with no set to ask, neither a key down nor a character
    // is taken.
    Click(Box);
    Gui.KeyDown(VK::Left, 0);
    Gui.KeyPress('a');
    EXPECT_EQ(Box->Text, "");
}

TEST(GuiKeyName, NamesSpecialKeysAndBindableCharacters)
{
    struct Row {
        uint32_t Code;
        const char* Name;
    };
    for (const Row& r : std::vector<Row> { { 9, "Tab" }, { 16, "Shift" }, { 17, "Ctrl" }, { 32, "Space" },
             { 33, "PageUp" }, { 34, "PageDown" }, { 35, "End" }, { 36, "Home" }, { 37, "Left" }, { 38, "Up" },
             { 39, "Right" }, { 40, "Down" }, { 45, "Insert" }, { 46, "Delete" }, { 'A', "A" }, { '7', "7" },
             { '`', "`" }, { 0x100 + 'Z', "Z" }, { 'a', "" }, { 13, "" }, { 112, "" }, { 0, "" }, { '<', "" } })
        EXPECT_EQ(TGuiEdit::KeyName(r.Code), r.Name) << r.Code;
}

TEST(GuiKeySets, HoldTheBindableKeys)
{
    EXPECT_EQ(SpecialKeySet.count(), 14u);
    EXPECT_EQ(CharKeySet.count(), 49u);
    // Read as ranges, 39, 42 to 57, 59, 61, 65 to 93 and 96 give 1 + 16 + 1 + 1 + 29 + 1 = 49, the
    // count above; the samples here and below sit at their edges.
    for (int c : { 39, 42, 47, 48, 57, 59, 61, 65, 90, 91, 93, 96 })
        EXPECT_TRUE(CharKeySet.test(size_t(c))) << c;
    for (int c : { 40, 41, 58, 60, 62, 64, 94, 95, 97 })
        EXPECT_FALSE(CharKeySet.test(size_t(c))) << c;
    TFreeKeys k;
    // Emptied first, so that the comparison shows Reset filling the set again.
    k.Chars.reset();
    k.Reset();
    EXPECT_EQ(k.Chars, CharKeySet);
}

} // namespace
} // namespace vosk::test
