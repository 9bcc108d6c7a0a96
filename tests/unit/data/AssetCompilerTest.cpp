// The asset compiler's source formats: what they accept, and the faults they must catch
// before a broken file reaches the game.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "assetc/FontCompiler.h"
#include "assetc/ParticleTemplate.h"
#include "assetc/StoryCompiler.h"
#include "particles/TParticleSettings.h"

namespace vosk::assets {
namespace {

// Every field once, with values that are easy to recognise after the round trip.
std::string FullTemplate(const std::string& replace = "", const std::string& with = "")
{
    std::string text = R"(# a comment line
PatternStart 1
PatternEnd -1
BlendEffect 1282
EmissionRate 300
Duration 0.5
LifeMin 0.25
LifeMax 0.75
Direction 90deg
Spread 3.5
Relative true
SpeedMin 10
SpeedMax 20
GravityMin -2
GravityMax 2
RadialAccelMin 1
RadialAccelMax 2
TangentialAccelMin 3
TangentialAccelMax 4
SizeStart 0.5
SizeMiddle 0.4
SizeEnd 0.1
SizeVariation 0.5
RotationStart 0
RotationMiddle 1
RotationEnd 2
RotationVariation 1
ColorStart $FF112233   # trailing comment
ColorMiddle $80445566
ColorEnd $00778899
ColorVariation 0.3
AlphaVariation 0.2
MiddleFraction 0.4
DrawNewestFirst 0
)";
    // Only the first match is changed. The text to replace must occur in the template, since
    // replace throws std::out_of_range when given the position that find returns for no match.
    if (!replace.empty()) {
        size_t at = text.find(replace);
        text.replace(at, replace.size(), with);
    }
    return text;
}

TEST(ParticleTemplate, WritesEveryFieldAtItsPlace)
{
    ParticleTemplate pss;
    ASSERT_TRUE(pss.Parse(FullTemplate(), "t.txt")) << pss.Error();
    // Reading the bytes back through the game's own settings type ties the compiler's layout to
    // the one the game reads. Units change on the way: 90deg comes back as Pi / 2 radians and the
    // word true as 1.
    auto s = TParticleSettings::FromBytes(pss.Bytes().data(), pss.Bytes().size());
    EXPECT_EQ(s.PatternStart, 1);
    EXPECT_EQ(s.PatternEnd, -1);
    EXPECT_EQ(s.BlendEffect, 1282);
    EXPECT_EQ(s.EmissionRate, 300);
    EXPECT_FLOAT_EQ(s.Duration, 0.5f);
    EXPECT_FLOAT_EQ(s.Direction, float(std::numbers::pi / 2));
    EXPECT_EQ(s.Relative, 1);
    EXPECT_FLOAT_EQ(s.GravityMin, -2.0f);
    EXPECT_FLOAT_EQ(s.TangentialAccelMax, 4.0f);
    EXPECT_EQ(s.ColorStart, 0xFF112233u);
    EXPECT_EQ(s.ColorEnd, 0x00778899u);
    EXPECT_FLOAT_EQ(s.MiddleFraction, 0.4f);
    EXPECT_EQ(s.DrawNewestFirst, 0);
    // Reserved bytes stay zero.
    for (size_t offset : { 8, 9, 10, 11, 41, 42, 43, 133, 134, 135 })
        EXPECT_EQ(pss.Bytes()[offset], 0) << offset;
}

TEST(ParticleTemplate, RejectsFaultsWithFileLineAndReason)
{
    struct Case {
        const char* What;
        std::string Text;
        std::string Expected; // part of the message
    };
    // Each case makes one change to a template that is otherwise accepted. Renaming LifeMax to
    // LifeMin also leaves LifeMax missing, but the message must be about the repeat. 3000000000
    // lies above 2147483647, the largest 32-bit signed integer, and $445566 has six digits where
    // eight are needed.
    const Case cases[] = {
        { "unknown field", FullTemplate("Spread 3.5", "Spred 3.5"), "t.txt:10: unknown field 'Spred'" },
        { "field given twice", FullTemplate("LifeMax 0.75", "LifeMin 0.75"), "already given on line 7" },
        { "missing field", FullTemplate("Duration 0.5\n", ""), "missing field(s): Duration" },
        { "no value", FullTemplate("SpeedMin 10", "SpeedMin"), "has no value" },
        { "text for a number", FullTemplate("SpeedMax 20", "SpeedMax fast"), "needs a number" },
        { "fraction for an integer", FullTemplate("EmissionRate 300", "EmissionRate 2.5"), "32-bit integer" },
        { "integer out of range", FullTemplate("PatternStart 1", "PatternStart 3000000000"), "32-bit integer" },
        { "colour without $", FullTemplate("ColorStart $FF112233", "ColorStart FF112233"), "$AABBGGRR" },
        { "short colour", FullTemplate("ColorMiddle $80445566", "ColorMiddle $445566"), "$AABBGGRR" },
        { "bad flag", FullTemplate("Relative true", "Relative yes"), "0, 1, true or false" },
    };
    for (const Case& c : cases) {
        ParticleTemplate pss;
        EXPECT_FALSE(pss.Parse(c.Text, "t.txt")) << c.What;
        EXPECT_NE(pss.Error().find(c.Expected), std::string::npos) << c.What << ": " << pss.Error();
    }
}

// A story that follows the panel's layout; cases below break one rule each.
std::string Page(int level, int page, std::initializer_list<std::string> lines)
{
    std::string text = "@level " + std::to_string(level) + " page " + std::to_string(page) + "\n";
    // The number of lines is not checked here, so a page of the wrong length can be written as
    // easily as a right one.
    for (const std::string& line : lines)
        text += "|" + line + "\n";
    return text;
}
// The length is all that matters for the width rules, so a filler line of one repeated letter is
// enough.
std::string Line(size_t length) { return std::string(length, 'a'); }

std::string GoodStory()
{
    const std::string e;
    // Pages with fewer than nine texts are filled up with empty lines. The odd lengths sit on the
    // compiler's limits: 32 on level 9 page 2 is the most its first label takes, and 50 on level 9
    // page 1 is the length its longest line must have. A change to any length here can also change
    // which line the rejection cases find.
    return Page(1, 1, { Line(49), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3) })
        + Page(1, 2, { Line(24), Line(3), Line(3), "Mir-", "el", Line(3), Line(3), Line(49), Line(16) })
        + Page(5, 1, { Line(24), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3), Line(48), Line(42) })
        + Page(5, 2, { Line(45), Line(3), Line(3), Line(3), e, e, e, e, e })
        + Page(9, 1, { Line(50), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3) })
        + Page(9, 2, { Line(32), Line(3), Line(3), Line(3), Line(3), Line(3), e, e, e })
        + Page(13, 1, { Line(33), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3), Line(3), Line(47) })
        + Page(13, 2, { Line(47), Line(3), Line(3), Line(3), Line(3), Line(3), e, e, e });
}

TEST(StoryCompiler, AcceptsTheLayoutAndWritesPagesInOrder)
{
    StoryCompiler story;
    // Sources may come in any order and split over files.
    std::string text = GoodStory();
    // The later levels are parsed first, so the order of the written pages cannot come from the
    // order of the sources.
    size_t split = text.find("@level 9");
    ASSERT_TRUE(story.Parse(text.substr(split), "b.txt")) << story.Error();
    ASSERT_TRUE(story.Parse("# first scenes\n" + text.substr(0, split), "a.txt")) << story.Error();
    ASSERT_TRUE(story.Check()) << story.Error();

    // The written story must itself be a valid source, so it goes through a second compiler. Four
    // scenes of two pages make 8, with level 1 page 1 first and level 13 page 2 last.
    StoryCompiler again;
    ASSERT_TRUE(again.Parse(story.Write(), "story.txt")) << again.Error();
    ASSERT_TRUE(again.Check()) << again.Error();
    ASSERT_EQ(again.Pages().size(), 8u);
    EXPECT_EQ(again.Pages()[0].Level, 1);
    EXPECT_EQ(again.Pages()[7].Level, 13);
    EXPECT_EQ(again.Pages()[1].Lines[3], "Mir-");
}

TEST(StoryCompiler, RejectsPagesThatBreakThePanelsLayout)
{
    struct Case {
        const char* What;
        std::string From, To; // one change to the good story
        std::string Expected;
    };
    const std::string pageFive = "@level 5 page 2\n|" + Line(45) + "\n|aaa\n|aaa\n|aaa\n|\n";
    // Each From text is matched with its bar and line end, so a shorter filler cannot match inside
    // a longer one. The 47 character line occurs twice, and the "|aaa" after it in the last case
    // picks the one that opens level 13 page 2. A label holding a single space counts as one
    // without text.
    const Case cases[] = {
        { "line too long", "|" + Line(32) + "\n", "|" + Line(33) + "\n", "more than 32" },
        { "longest line too short", "|" + Line(50) + "\n", "|" + Line(48) + "\n", "must be 50 characters, not 48" },
        { "text in an emptied label", pageFive, "@level 5 page 2\n|" + Line(45) + "\n|aaa\n|aaa\n|aaa\n|x\n",
            "label 5 must stay empty" },
        { "label without text", "|Mir-\n|el\n", "|Mir-\n| \n", "label 5 needs text" },
        { "eight lines on a page", "|" + Line(16) + "\n", "", "has 8 label lines, not 9" },
        { "broken word not continued", "|aaa\n|\n|\n|\n|\n|\n@level 9", "|aaa-\n|\n|\n|\n|\n|\n@level 9",
            "breaks a word that no label continues" },
        { "page repeated", "@level 13 page 2", "@level 13 page 1", "already given" },
        { "missing scene", "@level 9 page 1", "@level 10 page 1", "no story panel for level 10" },
        { "line without a bar", "|" + Line(47) + "\n|aaa", Line(47) + "\n|aaa", "starts with '|'" },
    };
    for (const Case& c : cases) {
        std::string text = GoodStory();
        size_t at = text.find(c.From);
        // A change that no longer matches the good story stops the test here; without this check
        // the replace below would throw instead.
        ASSERT_NE(at, std::string::npos) << c.What;
        text.replace(at, c.From.size(), c.To);
        StoryCompiler story;
        // Some faults are found while parsing and others only by Check, which runs when parsing
        // has succeeded. Either way the message is read from the same object.
        bool ok = story.Parse(text, "s.txt") && story.Check();
        EXPECT_FALSE(ok) << c.What;
        EXPECT_NE(story.Error().find(c.Expected), std::string::npos) << c.What << ": " << story.Error();
    }
}

TEST(FontCompiler, FontListRejectsFaultyLines)
{
    struct Case {
        const char* Line;
        std::string Expected;
    };
    const Case cases[] = {
        { "Verdana11 data1 DejaVuSans.ttf 14", "expected 'name archive face size style'" },
        { "Verdana11 data2 DejaVuSans.ttf 14 plain", "archive must be data, gdata or data1" },
        { "Verdana11 data1 DejaVuSans.ttf 4 plain", "pixel size must be 6 to 96" },
        { "Verdana11 data1 DejaVuSans.ttf 14 heavy", "style must be" },
        { "verdana11 data1 DejaVuSans.ttf 14 plain", "already defined on line 1" },
    };
    for (const Case& c : cases) {
        FontCompiler fonts;
        std::vector<FontSpec> specs;
        std::string text = std::string("Verdana11 data1 DejaVuSans.ttf 14 plain # HUD\n") + c.Line + "\n";
        EXPECT_FALSE(fonts.ParseList(text, "fonts.txt", specs)) << c.Line;
        EXPECT_NE(fonts.Error().find("fonts.txt:2: "), std::string::npos) << fonts.Error();
        EXPECT_NE(fonts.Error().find(c.Expected), std::string::npos) << c.Line << ": " << fonts.Error();
    }
    // The pattern is compared with the file name and the whole path is returned. The hyphen before
    // the star rules out DejaVuSans.ttf, which leaves the bold face. No match gives an empty
    // string.
    EXPECT_EQ(FindFace("DejaVuSans-*.ttf", { "/a/DejaVuSans.ttf", "/b/DejaVuSans-Bold.ttf" }), "/b/DejaVuSans-Bold.ttf");
    EXPECT_EQ(FindFace("Comfortaa-Bold.ttf", { "/a/DejaVuSans.ttf" }), "");
}

} // namespace
} // namespace vosk::assets
