// Draws one form with every control class through a headless device, saves the picture for a
// person to look at, and checks the drawing by the geometry of what must be where.

#include <cstdlib>
#include <fstream>

#include "GuiTestSupport.h"
#include "platform/Shell.h"
#include "platform/TASDb.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreImages.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiGauge.h"
#include "platform/gui/TGuiListBox.h"
#include "screens/KeySets.h"

namespace vosk::test {
namespace {

struct Pixel {
    int R, G, B;
};

class GuiScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        TGuiEdit::Register();
        ASSERT_TRUE(Device.Initialize()) << Device.LastError();

        // The game's own fonts when the data has been built, block fonts otherwise.
        TASDb fonts(std::string(VOSK_GAME_DIR) + "/Data/data1.zqv");
        if (fonts.Open() && Fonts.LoadFromArchive(fonts))
            RealFonts = true;
        for (const char* name : { "gui_heading", "gui_label", "gui_button", "gui_edit", "gui_list" })
            if (!Fonts.Font(name))
                Fonts.Add(MakeBlockFont(name, 9, 18));

        // A two-pattern glyph: green and red squares with a light edge.
        std::vector<uint8_t> rgba(64 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &rgba[size_t((y * 64 + x) * 4)];
                bool edge = (x % 32) < 2 || (x % 32) > 29 || y < 2 || y > 29;
                bool first = x < 32;
                p[0] = edge ? 240 : first ? 40 : 200;
                p[1] = edge ? 240 : first ? 190 : 50;
                p[2] = edge ? 240 : 60;
                p[3] = 255;
            }
        Images.Add(std::make_unique<TAsphyreImage>("test.glyph", 32, 32, 2, 64, 32, std::move(rgba)));

        Gui.Attach(&Device.Canvas(), &Images, &Fonts);
        testing::internal::CaptureStderr();
        bool ok = Gui.Taskbar().LoadFromFile(std::string(VOSK_SOURCE_DIR) + "/tests/unit/gui/all_controls.json");
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ok) << err;
        Device.OnRender = [this] { Gui.Draw(); };
        FreeKeys = &Free;
    }
    void TearDown() override
    {
        FreeKeys = nullptr;
        Device.Finalize();
    }

    template <class T = TGuiControl>
    T* Find(const char* name)
    {
        auto* c = dynamic_cast<T*>(Gui.FindControl(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    TPoint2i Centre(TGuiControl* c)
    {
        TRect r = c->GetScreenRect();
        return { (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 };
    }
    void Click(TGuiControl* c, int dx, int dy)
    {
        TRect r = c->GetScreenRect();
        Gui.MouseMove(r.Left + dx, r.Top + dy, TMouseButton::mbLeft, 0);
        Gui.MouseDown(r.Left + dx, r.Top + dy, TMouseButton::mbLeft, 0);
        Gui.MouseUp(r.Left + dx, r.Top + dy, TMouseButton::mbLeft, 0);
    }
    void Render()
    {
        Device.Render(0xFF000000, true);
        Device.PresentFrame();
        ASSERT_TRUE(Device.ReadPixels(Pixels));
    }
    Pixel At(int x, int y) const
    {
        const uint8_t* p = &Pixels[size_t((y * 800 + x) * 4)];
        return { p[0], p[1], p[2] };
    }
    static int Sum(Pixel p) { return p.R + p.G + p.B; }
    static bool Same(Pixel a, Pixel b, int tolerance = 6)
    {
        return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
    }

    TAsphyreDevice Device;
    TAsphyreFonts Fonts;
    TAsphyreImages Images;
    TGuiBase Gui;
    TFreeKeys Free;
    std::vector<uint8_t> Pixels;
    bool RealFonts = false;
};

TEST_F(GuiScreen, EveryControlDrawsAndReactsToScriptedInput)
{
    int clicks = 0;
    Find("b_normal")->OnClick = [&](TGuiControl*) { ++clicks; };
    Find("b_disabled")->OnClick = [&](TGuiControl*) { clicks += 100; };

    // Clicks: an enabled button counts, a disabled one does not.
    Click(Find("b_normal"), 20, 20);
    Click(Find("b_disabled"), 20, 20);
    EXPECT_EQ(clicks, 1);

    // Typing, Tab and paste.
    auto* name = Find<TGuiEdit>("e_name");
    auto* country = Find<TGuiEdit>("e_country");
    Click(name, 10, 10);
    for (char c : std::string("Vosk Adrift!"))
        Gui.KeyPress(c);
    Gui.KeyPress('x'); // over the limit of 12
    EXPECT_EQ(name->Text, "Vosk Adrift!");
    Gui.KeyPress('\t');
    EXPECT_TRUE(country->IsFocused());
    SetClipboardText("  Latvia\r\n");
    Gui.KeyDown('V', ssCtrl);
    EXPECT_EQ(country->Text, "Latvia");

    // The list: a click on the third row, then End scrolls to the last.
    auto* list = Find<TGuiListBox>("players");
    TRect row = list->RowRect(2);
    Click(list, 10, row.Top - list->GetScreenRect().Top + 3);
    EXPECT_EQ(list->ItemIndex(), 2);

    // Key capture: k_fire captures Space; k_jump is clicked and waits, focused.
    Free.Special.reset(VK::Space);
    auto* fire = Find<TGuiEdit>("k_fire");
    fire->SetLastKey(VK::Space);
    auto* jump = Find<TGuiEdit>("k_jump");
    Click(jump, 10, 10);
    Gui.KeyDown(VK::Up, 0);
    EXPECT_EQ(jump->Text, "Up");
    Click(jump, 10, 10);
    EXPECT_EQ(jump->Text, "");
    EXPECT_TRUE(Free.Special.test(VK::Up));

    // Looks: hover one button, hold another down.
    auto* pressed = Find<TGuiButton>("b_pressed");
    Gui.MouseMove(Centre(pressed).X, Centre(pressed).Y, TMouseButton::mbLeft, 0);
    Gui.MouseDown(Centre(pressed).X, Centre(pressed).Y, TMouseButton::mbLeft, 0);
    EXPECT_FALSE(jump->IsFocused()) << "a button takes the focus too";
    // The caret geometry is checked on the country box: give it the focus back, then hover.
    auto* hover = Find<TGuiButton>("b_hover");
    Gui.MouseMove(Centre(hover).X, Centre(hover).Y, TMouseButton::mbLeft, 0);
    EXPECT_TRUE(pressed->IsPressed() == false) << "the pointer left the pressed button";
    Gui.Update();
    Render();
    Device.SaveScreenshot(std::string(VOSK_TEST_TMP) + "/gui_all_controls_hover.png");
    // Redisplay: k_fire, never clicked, shows its key after the first frame.
    EXPECT_EQ(fire->Text, "Space");

    // Buttons: the gradient face, hover brighter, disabled faded, corners rounded.
    auto face = [&](const char* n) {
        TRect r = Find(n)->GetScreenRect();
        return At(r.Left + 4, r.Top + r.Height() / 2);
    };
    Pixel normal = face("b_normal"), hovered = face("b_hover"), disabled = face("b_disabled");
    EXPECT_GE(normal.B, 0x73 - 4);
    EXPECT_LE(normal.B, 0xA8 + 4);
    EXPECT_GT(normal.B, normal.R + 40) << "a blue face";
    EXPECT_GT(Sum(hovered), Sum(normal) + 30);
    EXPECT_LT(Sum(disabled), Sum(normal) - 30);
    TRect nb = Find("b_normal")->GetScreenRect();
    Pixel formBack = At(nb.Left - 3, nb.Top + 3);
    EXPECT_TRUE(Same(At(nb.Left, nb.Top), formBack)) << "the corner is cut off";
    EXPECT_FALSE(Same(At(nb.Left + 8, nb.Top), formBack)) << "the top edge is face";

    // The gauge: filled to 40 % of its inner width.
    auto* gauge = Find<TGuiGauge>("bar_test");
    TRect bar = gauge->BarRect();
    EXPECT_EQ(bar.Width(), 99); // 40 % of 248
    int midY = (bar.Top + bar.Bottom) / 2;
    EXPECT_GT(At(bar.Right - 2, midY).B, 0x90) << "inside the bar";
    EXPECT_LT(At(bar.Right + 2, midY).B, 0x60) << "past the bar";

    // Glyph button and image: pattern 0 is green.
    Pixel glyph = At(Centre(Find("b_glyph")).X, Centre(Find("b_glyph")).Y);
    EXPECT_GT(glyph.G, glyph.R + 60);
    Pixel stretched = At(Centre(Find("picture2")).X, Centre(Find("picture2")).Y);
    EXPECT_GT(stretched.R, stretched.G + 60) << "pattern 1 stretched over 80 x 40";

    // Now the pressed look and the caret of the focused country box.
    Gui.MouseMove(Centre(pressed).X, Centre(pressed).Y, TMouseButton::mbLeft, 0);
    country->SetFocus();
    Render();
    Device.SaveScreenshot(std::string(VOSK_TEST_TMP) + "/gui_all_controls.png");
    TRect pb = pressed->GetScreenRect();
    EXPECT_TRUE(Same(At(pb.Left + pb.Width() / 2, pb.Top), At(pb.Left + pb.Width() / 2, pb.Top - 2)))
        << "a pressed face starts one pixel lower";
    EXPECT_FALSE(Same(At(pb.Left + pb.Width() / 2, pb.Top + 1), At(pb.Left + pb.Width() / 2, pb.Top - 2)));
    EXPECT_LT(Sum(At(pb.Left + 4, pb.Top + pb.Height() / 2)), Sum(normal) - 20) << "and darker";

    TRect s = country->GetScreenRect();
    TRect cell = country->CharRect(country->Caret);
    int cx = s.Left + cell.Left - country->Scroll;
    int cr = s.Left + cell.Right - country->Scroll;
    int cy = (s.Top + s.Bottom) / 2;
    Pixel caret = At((cx + cr) / 2, cy);
    EXPECT_GT(caret.R, 0xC0) << "the end-of-text block in the selector's yellow";
    EXPECT_GT(caret.G, 0xA0);
    EXPECT_LT(At(cr + 2, cy).R, 0x40) << "right of the block is background";
    EXPECT_EQ(cr - cx, s.Height() / 2);
    EXPECT_LT(At((cx + cr) / 2, s.Top + 1).R, 0x80) << "the block keeps 2 px from the top";

    // Blinking: in the second phase the block is gone.
    for (int i = 0; i < 8; ++i)
        Gui.Update();
    Render();
    EXPECT_LT(At((cx + cr) / 2, cy).R, 0x40);

    // A focused, waiting capture box blinks over its width less 4 px each side; a disabled
    // one shows its text and no fill.
    for (int i = 0; i < 8; ++i)
        Gui.Update();
    Click(jump, 10, 10);
    Render();
    TRect j = jump->GetScreenRect();
    Pixel inside = At(j.Left + 6, (j.Top + j.Bottom) / 2), outside = At(j.Left + 2, (j.Top + j.Bottom) / 2);
    EXPECT_GT(inside.B, outside.B + 60) << "S' filled";
    EXPECT_TRUE(Same(At(j.Right - 2, (j.Top + j.Bottom) / 2), outside));

    auto* other = Find("scr_other");
    other->SetVisible(true);
    other->BringToFront();
    auto* dis = Find<TGuiEdit>("k_disabled");
    dis->SetFocus();
    Render();
    Device.SaveScreenshot(std::string(VOSK_TEST_TMP) + "/gui_disabled_capture.png");
    TRect d = dis->GetScreenRect();
    int white = 0, blue = 0;
    for (int y = d.Top + 2; y < d.Bottom - 2; ++y)
        for (int x = d.Left + 4; x < d.Right - 4; ++x) {
            Pixel p = At(x, y);
            white += p.R > 0xC0 && p.G > 0xC0 && p.B > 0xC0;
            blue += p.B > p.R + 80;
        }
    EXPECT_GT(white, 10) << "the text in Font's white";
    EXPECT_EQ(blue, 0) << "no selector fill";
}

} // namespace
} // namespace vosk::test
