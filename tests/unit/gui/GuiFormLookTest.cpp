// The look of a form, drawn on SDL's software renderer and read back: rounded corners cut
// out of the picture, a metal rim lit from above, the file's background as a vertical
// gradient, and nothing drawn outside the form, whatever its size.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImages.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiForm.h"
#include "platform/gui/TGuiGauge.h"
#include "platform/gui/TGuiListBox.h"
#include "screens/TGuiEdit.h"

namespace vosk::test {
namespace {

struct Pixel {
    int R, G, B;
    int Sum() const { return R + G + B; }
    bool operator==(const Pixel&) const = default;
};

class GuiFormLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(Device.Initialize()) << Device.LastError();
        Gui.Attach(&Device.Canvas(), &Images, &Fonts);
        Device.OnRender = [this] { Gui.Draw(); };
    }
    void TearDown() override { Device.Finalize(); }

    TGuiForm* AddForm(int left, int top, int width, int height, bool glass, bool edge)
    {
        auto* form = new TGuiForm(&Gui.Taskbar()); // owned by its parent
        form->SetBounds(left, top, width, height);
        // Opaque fills, so that what is read back is the fill's own colour.
        form->Bkgrnd = TGuiFill(glass, MakeColor(0x50, 0x60, 0x90), MakeColor(0x50, 0x60, 0x90),
            MakeColor(0x10, 0x18, 0x30), MakeColor(0x10, 0x18, 0x30));
        form->Border = TGuiFill(edge, MakeColor(0x3A, 0x86, 0xFF));
        return form;
    }
    void Render()
    {
        Device.Render(MakeColor(0, 0, 0), true);
        Device.PresentFrame();
        ASSERT_TRUE(Device.ReadPixels(Pixels));
    }
    Pixel At(int x, int y) const
    {
        const uint8_t* p = &Pixels[size_t((y * 800 + x) * 4)];
        return { p[0], p[1], p[2] };
    }
    bool Background(int x, int y) const { return At(x, y).Sum() == 0; }

    TAsphyreDevice Device;
    TAsphyreImages Images;
    TAsphyreFonts Fonts;
    TGuiBase Gui;
    std::vector<uint8_t> Pixels;
};

TEST_F(GuiFormLook, FormsOfAnySizeStayInsideTheirRectangleWithCornersCut)
{
    struct Case {
        int Left, Top, Width, Height;
        bool Glass, Edge;
    };
    const Case cases[] = {
        { 20, 20, 240, 150, true, true },   // a usual dialog
        { 300, 30, 30, 18, true, true },    // lower than two radii: the corners meet
        { 360, 30, 7, 7, true, true },      // smaller than the rim on each side
        { 400, 80, 360, 26, true, false },  // glass alone
        { 60, 260, 200, 100, false, true }, // rim alone
        { 300, 260, 1, 40, true, true },    // one pixel wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Left << "," << c.Top << " " << c.Width << "x" << c.Height);
        auto* form = AddForm(c.Left, c.Top, c.Width, c.Height, c.Glass, c.Edge);
        Render();
        int outside = 0, asymmetric = 0;
        for (int y = c.Top - 3; y < c.Top + c.Height + 3; ++y)
            for (int x = c.Left - 3; x < c.Left + c.Width + 3; ++x) {
                bool in = x >= c.Left && x < c.Left + c.Width && y >= c.Top && y < c.Top + c.Height;
                if (!in && !Background(x, y))
                    ++outside;
                // Left and right halves mirror each other, top row by row.
                if (in && !(At(x, y) == At(2 * c.Left + c.Width - 1 - x, y)))
                    ++asymmetric;
            }
        EXPECT_EQ(outside, 0) << "pixels drawn outside the form";
        EXPECT_EQ(asymmetric, 0);
        if (c.Width >= 6 && c.Height >= 6) {
            int r = c.Left + c.Width - 1, b = c.Top + c.Height - 1;
            EXPECT_TRUE(Background(c.Left, c.Top) && Background(r, c.Top) && Background(c.Left, b) && Background(r, b))
                << "the corners are rounded off";
        }
        // The glass fills the middle; a rim alone leaves it open but shows at the top edge.
        EXPECT_EQ(Background(c.Left + c.Width / 2, c.Top + c.Height / 2), !c.Glass);
        EXPECT_FALSE(Background(c.Left + c.Width / 2, c.Top)) << "the form shows";
        form->SetVisible(false);
    }
}

TEST_F(GuiFormLook, RimIsLitFromAboveAndGlassDarkensDownwards)
{
    AddForm(100, 100, 300, 200, true, true);
    Render();
    const int mid = 250;
    Pixel rimTop = At(mid, 100), rimBottom = At(mid, 299);
    EXPECT_GT(rimTop.Sum(), rimBottom.Sum() + 150) << "metal lit at the top, in shade below";
    EXPECT_LT(std::abs(rimTop.R - rimTop.B), 60) << "the rim is metal grey, not the edge's blue";
    Pixel edgeTop = At(mid, 102);
    EXPECT_GT(edgeTop.B, edgeTop.R + 40) << "the border colour lights the edge inside the rim";
    // The glass: the top colour near the top (under a faint sheen), the bottom colour below.
    Pixel upper = At(mid, 150), lower = At(mid, 294);
    EXPECT_GT(upper.Sum(), lower.Sum() + 100);
    EXPECT_NEAR(lower.B, 0x30, 12);
    // A rounded corner: the pixel diagonal from the corner at 2 px is still outside the rim.
    EXPECT_TRUE(Background(101, 101));
    EXPECT_FALSE(Background(104, 104));
}

TEST_F(GuiFormLook, WellsInsideFormsHaveRoundedCornersToo)
{
    auto* list = new TGuiListBox(&Gui.Taskbar()); // owned by its parent
    list->SetBounds(100, 100, 200, 120);
    auto* gauge = new TGuiGauge(&Gui.Taskbar());
    gauge->SetBounds(400, 100, 200, 22);
    gauge->Theta = 100;
    auto* edit = new TGuiEdit(&Gui.Taskbar());
    edit->SetBounds(100, 300, 200, 34);
    Render();
    for (TGuiControl* c : { static_cast<TGuiControl*>(list), static_cast<TGuiControl*>(gauge), static_cast<TGuiControl*>(edit) }) {
        SCOPED_TRACE(c->ClassName());
        TRect r = c->GetScreenRect();
        int outside = 0;
        for (int x = r.Left - 2; x < r.Right + 2; ++x)
            for (int y : { r.Top - 1, r.Bottom })
                outside += !Background(x, y);
        EXPECT_EQ(outside, 0);
        EXPECT_TRUE(Background(r.Left, r.Top) && Background(r.Right - 1, r.Bottom - 1)) << "corners cut";
        EXPECT_FALSE(Background(r.Left + 6, r.Top)) << "the edge runs along the top";
        EXPECT_FALSE(Background(r.Left, r.Top + r.Height() / 2)) << "and down the side";
    }
}

TEST_F(GuiFormLook, InvisibleFillsDrawNothing)
{
    AddForm(100, 100, 300, 200, false, false);
    Render();
    int drawn = 0;
    for (int y = 100; y < 300; y += 3)
        for (int x = 100; x < 400; x += 3)
            drawn += !Background(x, y);
    EXPECT_EQ(drawn, 0);
}

} // namespace
} // namespace vosk::test
