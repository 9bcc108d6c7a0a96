// The message box's own answers: which keys and clicks answer it and which do not.
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <string>

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiForm.h"
#include "platform/gui/TGuiLabel.h"
#include "platform/gui/TGuiMessageBox.h"

namespace vosk::test {
namespace {

// Where to point at a box: the centre of its OK button, and a spot of its form clear of
// every control.
struct TSpots {
    int OkX, OkY, FormX, FormY;
    // Reads the rectangles from the given box, so the spots follow its layout and are not fixed
    // numbers. They are a snapshot and would go stale if the box moved.
    explicit TSpots(const TGuiMessageBox& box)
    {
        const TRect ok = box.Button().GetScreenRect();
        const TRect form = box.Form().GetScreenRect();
        // Midpoint of the two edges: a button from 360 to 440 would give 400.
        OkX = (ok.Left + ok.Right) / 2;
        OkY = (ok.Top + ok.Bottom) / 2;
        // Six pixels in from the left and up from the bottom, a corner the controls are expected
        // to leave free.
        FormX = form.Left + 6;
        FormY = form.Bottom - 6;
    }
};

// Each pair is a key and whether it goes down. They are sent in list order, so a press without its
// release, or the reverse, can be written as well.
void Keys(TGuiMessageBox& box, std::initializer_list<std::pair<uint16_t, bool>> keys)
{
    for (const auto& [key, down] : keys) {
        if (down)
            box.KeyDown(key, 0);
        else
            box.KeyUp(key, 0);
    }
}

// Moves the pointer first, then presses and releases at the same spot with the same button.
void Click(TGuiMessageBox& box, int x, int y, TMouseButton button = TMouseButton::mbLeft)
{
    box.MouseMove(x, y, 0);
    box.MouseDown(x, y, button, 0);
    box.MouseUp(x, y, button, 0);
}

class MessageBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These names must be registered before Make attaches the fonts to a box.
        for (const char* name : { "gui_heading", "gui_label", "gui_button" })
            Fonts.Add(MakeBlockFont(name));
    }
    std::unique_ptr<TGuiMessageBox> Make()
    {
        auto box = std::make_unique<TGuiMessageBox>("Information", "Can't connect to server!");
        // No canvas and no images: the tests look at geometry and answers and draw nothing. The
        // box is given the address of the fixture's Fonts, which outlives the boxes local to a
        // test.
        box->Attach(nullptr, nullptr, &Fonts);
        return box;
    }

    TAsphyreFonts Fonts;
};

TEST_F(MessageBox, ShowsItsCaptionTextAndOneButtonInsideThePicture)
{
    auto box = Make();
    EXPECT_EQ(box->Caption(), "Information");
    EXPECT_EQ(box->Text(), "Can't connect to server!");
    EXPECT_EQ(box->Button().Caption, "OK");
    const TRect form = box->Form().GetScreenRect();
    EXPECT_GE(form.Left, 0);
    EXPECT_GE(form.Top, 0);
    // The picture is 800 by 600, and the form must lie wholly within it.
    EXPECT_LE(form.Right, 800);
    EXPECT_LE(form.Bottom, 600);
    const TRect ok = box->Button().GetScreenRect();
    EXPECT_TRUE(ok.Left >= form.Left && ok.Right <= form.Right && ok.Top >= form.Top && ok.Bottom <= form.Bottom);
    // The caption and the text fit their labels at full size.
    for (const char* name : { TGuiMessageBox::CaptionName, TGuiMessageBox::TextName }) {
        auto* label = dynamic_cast<TGuiLabel*>(box->Gui().FindControl(name));
        ASSERT_NE(label, nullptr) << name;
        // A scale of 1 means the text was not shrunk to fit. With 8 pixels a character, the 24
        // characters of the message need 192 pixels.
        EXPECT_EQ(label->TextScale(), 1.0f) << name;
    }
}

TEST_F(MessageBox, EnterEscAndSpaceOnTheirReleaseAndAClickOnOkAnswerIt)
{
    using Do = std::function<void(TGuiMessageBox&)>;
    // What names the case in failure output, Steps is the input played on a fresh box, and Answers
    // is the expected state afterwards.
    struct Case {
        const char* What;
        Do Steps;
        bool Answers;
    };
    // Covers the accepting inputs and their near misses. A key needs both its press and its
    // release seen by this box, and a click needs the left button on OK from start to end.
    const Case cases[] = {
        { "Enter", [](TGuiMessageBox& b) { Keys(b, { { VK::Return, true }, { VK::Return, false } }); }, true },
        { "Esc", [](TGuiMessageBox& b) { Keys(b, { { VK::Escape, true }, { VK::Escape, false } }); }, true },
        { "Space", [](TGuiMessageBox& b) { Keys(b, { { VK::Space, true }, { VK::Space, false } }); }, true },
        { "Enter held down", [](TGuiMessageBox& b) { Keys(b, { { VK::Return, true } }); }, false },
        // Pressed before the box came up: the release belongs to what the key did then.
        { "Enter released only", [](TGuiMessageBox& b) { Keys(b, { { VK::Return, false } }); }, false },
        { "other keys",
            [](TGuiMessageBox& b) { Keys(b, { { 'A', true }, { 'A', false }, { VK::F1, true }, { VK::F1, false } }); },
            false },
        { "a click on OK", [](TGuiMessageBox& b) { Click(b, TSpots(b).OkX, TSpots(b).OkY); }, true },
        { "a right click on OK",
            [](TGuiMessageBox& b) { Click(b, TSpots(b).OkX, TSpots(b).OkY, TMouseButton::mbRight); }, false },
        { "a click on the form", [](TGuiMessageBox& b) { Click(b, TSpots(b).FormX, TSpots(b).FormY); }, false },
        { "a click outside the box", [](TGuiMessageBox& b) { Click(b, 10, 10); }, false },
        { "pressed on OK, let go beside it",
            [](TGuiMessageBox& b) {
                const TSpots at(b);
                // Sent without Click, because that helper releases where it pressed and this case
                // must let go somewhere else.
                b.MouseDown(at.OkX, at.OkY, TMouseButton::mbLeft, 0);
                b.MouseMove(at.FormX, at.FormY, 0);
                b.MouseUp(at.FormX, at.FormY, TMouseButton::mbLeft, 0);
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new box for each case, so an answer given in one cannot carry over to the next.
        auto box = Make();
        c.Steps(*box);
        EXPECT_EQ(box->Answered(), c.Answers);
    }
}

} // namespace
} // namespace vosk::test
