// Player names of the full 16 characters, in the widest letter, in every place the game's UI
// file shows one, measured with the game's own fonts: a label shrinks such a name to its width,
// and the layout leaves room so that the tables read without shrinking.

#include <string>

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "platform/TASDb.h"
#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreFonts.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiLabel.h"
#include "platform/gui/TGuiListBox.h"

namespace vosk::test {
namespace {

const std::string Widest(16, 'W');

TEST_F(GuiFixture, LabelTextWiderThanTheLabelShrinksToItsWidth)
{
    // "mono": 8 px a character, 16 px high.
    ASSERT_TRUE(Load(R"({"version": 1, "forms": [
        {"class": "TGuiLabel", "name": "l", "left": 100, "top": 50, "width": 80, "height": 20, "font": "mono"}]})"))
        << LastStderr;
    auto* label = Find<TGuiLabel>("l");
    struct Case {
        const char* Text;
        TGuiAlignment Align;
        float Scale;
        int X, Y;
    };
    const Case cases[] = {
        { "abcdefghij", TGuiAlignment::Left, 1.0f, 100, 52 },          // exactly as wide: unscaled
        { "abcd", TGuiAlignment::Center, 1.0f, 124, 52 },
        { "abcd", TGuiAlignment::Right, 1.0f, 148, 52 },
        { "abcdefghijklmnop", TGuiAlignment::Left, 0.625f, 100, 55 },  // 128 px into 80
        { "abcdefghijklmnop", TGuiAlignment::Center, 0.625f, 100, 55 },
        { "abcdefghijklmnop", TGuiAlignment::Right, 0.625f, 100, 55 },
        { "", TGuiAlignment::Center, 1.0f, 140, 52 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        label->SetText(c.Text);
        label->Alignment = c.Align;
        EXPECT_FLOAT_EQ(label->TextScale(), c.Scale);
        int x = 0, y = 0;
        label->TextOrigin(x, y);
        EXPECT_EQ(x, c.X);
        EXPECT_EQ(y, c.Y);
    }
    // Measuring leaves the shared font's own scale alone.
    label->SetText("abcdefghijklmnop");
    label->TextScale();
    EXPECT_FLOAT_EQ(Fonts.Font("mono")->Scale, 1.0f);
}

class NameFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        TGuiEdit::Register();
        TASDb fonts(std::string(VOSK_GAME_DIR) + "/Data/data1.zqv");
        if (!fonts.Open() || !Fonts.LoadFromArchive(fonts))
            GTEST_SKIP() << "the game data is not built";
        Gui.Attach(nullptr, nullptr, &Fonts);
        testing::internal::CaptureStderr();
        bool ok = Gui.Taskbar().LoadFromFile(std::string(VOSK_SOURCE_DIR) + "/assets/ui/gfx.json");
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ok) << err;
    }
    template <class T = TGuiControl>
    T* Find(const std::string& name)
    {
        auto* c = dynamic_cast<T*>(Gui.FindControl(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static int Width(const TGuiFont& font, const std::string& text) { return font.TextWidth(text); }

    TAsphyreFonts Fonts;
    TGuiBase Gui;
};

TEST_F(NameFit, TheHighScoreTableHasRoomForTheWidestNameBeforeItsScores)
{
    for (int row = 1; row <= 10; ++row) {
        SCOPED_TRACE(row);
        auto* name = Find<TGuiLabel>("name" + std::to_string(row));
        auto* score = Find<TGuiLabel>("score" + std::to_string(row));
        ASSERT_TRUE(name && score);
        name->SetText(Widest);
        EXPECT_FLOAT_EQ(name->TextScale(), 1.0f) << "the name reads at its full size";
        EXPECT_LE(name->GetScreenRect().Right + 4, score->GetScreenRect().Left) << "a gap before the score";
        // The largest score a game can reach stays inside its column, right-aligned.
        score->SetText("9999999");
        EXPECT_FLOAT_EQ(score->TextScale(), 1.0f);
        EXPECT_LE(score->GetScreenRect().Right, Find("scr_highscore")->GetScreenRect().Right - 12);
    }
}

TEST_F(NameFit, EveryOtherPlaceShowsTheWidestNameWithinItsControl)
{
    // Labels that show a name: they may shrink it, but not below what stays easy to read.
    struct Shown {
        const char* Label;
        std::string Text;
        float LeastScale;
    };
    const Shown labels[] = {
        { "delete_name", Widest, 0.7f },
        { "hello", "Hello, " + Widest + "!", 0.9f },
    };
    for (const Shown& s : labels) {
        SCOPED_TRACE(s.Label);
        auto* label = Find<TGuiLabel>(s.Label);
        ASSERT_TRUE(label);
        label->SetText(s.Text);
        EXPECT_GE(label->TextScale(), s.LeastScale);
        int x = 0, y = 0;
        label->TextOrigin(x, y);
        TRect r = label->GetScreenRect();
        EXPECT_GE(x, r.Left);
        EXPECT_LE(float(x) + float(Width(label->Font, s.Text)) * label->TextScale(), float(r.Right) + 0.5f);
    }
    // The player list: a row beside a scroll bar.
    auto* list = Find<TGuiListBox>("players");
    ASSERT_TRUE(list);
    EXPECT_LE(Width(list->Font, Widest) + 2 + 8 + 2, list->GetScreenRect().Width());
    // The name boxes show the whole name as it is typed.
    for (const char* edit : { "edit_name1", "edit_name" }) {
        SCOPED_TRACE(edit);
        auto* box = Find<TGuiEdit>(edit);
        ASSERT_TRUE(box);
        EXPECT_LE(Width(box->Font, Widest) + 12, box->GetScreenRect().Width());
    }
}

} // namespace
} // namespace vosk::test
