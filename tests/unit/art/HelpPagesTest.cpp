// The help pages as the help screen and the first level's how-to-play show them: one size for
// all, a clear strip on the left, text and pictures spread over the card and kept off its
// frame, and the interface's buttons in the GUI's own colours.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderedPicture.h"
#include "assetc/ArtPicture.h"
#include "platform/gui/GuiLook.h"

namespace {

using vosk::assets::AllPictures;
using vosk::assets::ArtPicture;
using vosk::test::Rendered;

// The page's card starts this far in from the picture's left edge.
constexpr int kStrip = 20;

const ArtPicture* Find(const std::string& name)
{
    static const std::vector<ArtPicture> all = AllPictures();
    for (const ArtPicture& p : all)
        if (p.name == name)
            return &p;
    return nullptr;
}

TEST(HelpPages, EveryPageFillsItsCardAndKeepsItsTextOffTheFrame)
{
    const ArtPicture* first = Find("1.help");
    ASSERT_NE(first, nullptr);
    for (int n = 1; n <= 13; ++n) {
        const std::string name = std::to_string(n) + ".help";
        SCOPED_TRACE(name);
        const ArtPicture* p = Find(name);
        ASSERT_NE(p, nullptr);
        // The same box on both screens, so no page leaves part of it empty.
        EXPECT_EQ(p->patternWidth, first->patternWidth);
        EXPECT_EQ(p->patternHeight, first->patternHeight);
        Rendered page(*p, 0);
        const int right = page.Width() - 1, bottom = page.Height() - 1;

        int inStrip = 0;
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < kStrip; ++x)
                inStrip += (page.Pixel(x, y) >> 24) != 0;
        EXPECT_EQ(inStrip, 0) << "the strip on the left stays clear";

        // Just inside the frame at the bottom the glass is plain: the rows vary only downwards.
        int touching = 0;
        for (int y = bottom - 10; y <= bottom - 4; ++y)
            for (int x = kStrip + 10; x <= right - 10; ++x)
                touching += page.Pixel(x, y) != page.Pixel(kStrip + 10, y);
        EXPECT_EQ(touching, 0) << "something reaches down to the frame";

        // Text or picture reaches into the right quarter of the card.
        int used = 0;
        for (int y = 40; y < bottom - 20; ++y)
            for (int x = kStrip + (right - kStrip) * 3 / 4; x < right - 12; ++x)
                used += page.Pixel(x, y) != page.Pixel(right - 12, y);
        EXPECT_GT(used, 50) << "the card's right part is left empty";
    }
}

TEST(HelpPages, InterfaceButtonsUseTheGuiColours)
{
    // The difficulty buttons of page 13 and the Mix button of page 11, each sampled on a row
    // through its face left of the caption; their places follow the pages' layout.
    struct Button {
        const char* Page;
        int X, Top, Height;
    };
    const Button buttons[] = { { "13.help", 36, 61, 36 }, { "13.help", 36, 103, 36 }, { "11.help", 36, 144, 36 } };
    auto channel = [](uint32_t v, int shift) { return int((v >> shift) & 0xFF); };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.Page + std::string(" at ") + std::to_string(b.Top));
        const ArtPicture* p = Find(b.Page);
        ASSERT_NE(p, nullptr);
        Rendered page(*p, 0);
        for (int row : { 8, b.Height / 2, b.Height - 8 }) {
            double t = double(row) / (b.Height - 1);
            uint32_t top = vosk::GuiLook::ButtonTop, bot = vosk::GuiLook::ButtonBottom;
            uint32_t px = page.Pixel(b.X, b.Top + row);
            EXPECT_EQ(channel(px, 24), 255) << "an opaque face";
            for (int shift : { 16, 8, 0 })
                EXPECT_NEAR(channel(px, shift), channel(top, shift) + (channel(bot, shift) - channel(top, shift)) * t, 3)
                    << "row " << row << " channel " << shift;
        }
    }
}

} // namespace
