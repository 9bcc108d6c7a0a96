/*
 * Checks the story panel's page layouts and the reader of the story text that fills them.
 * TStoryPage::Of gives the fixed layout of a level's page, while TStoryText parses a stream or
 * file into pages of nine lines and keeps an error text when it refuses one. Most tests build
 * their input in memory; the last one reads the built game's story and holds it against the
 * layouts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "HostileFiles.h"
#include "platform/FileRead.h"
#include "screens/TStoryPage.h"
#include "screens/TStoryText.h"

namespace vosk::test {
namespace {

TEST(StoryPage, LayoutOfEveryPage)
{
    struct TCase {
        int Level, Page;
        bool Picture;
        int Moved, Left, Text;
    };
    const TCase cases[] = {
        { 1, 1, false, 0, 0, 9 }, { 1, 2, true, 7, 290, 9 },
        { 5, 1, true, 7, 290, 9 }, { 5, 2, false, 7, TStoryPage::NormalLeft, 4 },
        { 9, 1, false, 0, 0, 9 }, { 9, 2, true, 7, 198, 6 },
        { 13, 1, true, 8, 205, 9 }, { 13, 2, false, 8, TStoryPage::NormalLeft, 6 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.Level << " page " << c.Page);
        const TStoryPage* p = TStoryPage::Of(c.Level, c.Page);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Picture, c.Picture);
        EXPECT_EQ(p->MovedLabels, c.Moved);
        // MoveLeft is compared only where labels are moved; on the first pages of levels 1 and 9
        // none are.
        if (c.Moved) {
            EXPECT_EQ(p->MoveLeft, c.Left);
        }
        EXPECT_EQ(p->TextLabels, c.Text);
    }
    // A level without a scene and a page number outside 1 to 2 both give null, so callers must
    // test the result.
    EXPECT_EQ(TStoryPage::Of(2, 1), nullptr);
    EXPECT_EQ(TStoryPage::Of(1, 3), nullptr);
    EXPECT_EQ(TStoryPage::Of(1, 0), nullptr);
}

std::string Page(int level, int page, int lines)
{
    std::string text = "@level " + std::to_string(level) + " page " + std::to_string(page) + "\r\n";
    for (int i = 1; i <= lines; ++i)
        text += "|line " + std::to_string(i) + "\r\n";
    return text;
}

TEST(StoryText, ReadsPagesOfNineLinesIgnoringCommentsBlankLinesAndCarriageReturns)
{
    // The second page gets its ninth line from the bare "|", which counts as an empty label line,
    // whereas a line with nothing on it is skipped.
    std::istringstream in("# the first scene\n\n" + Page(1, 1, 9) + "\n" + Page(1, 2, 8) + "|\n");
    TStoryText text;
    ASSERT_TRUE(text.Parse(in)) << text.Error();
    EXPECT_EQ(text.PageCount(), 2);
    ASSERT_NE(text.Page(1, 1), nullptr);
    EXPECT_EQ((*text.Page(1, 1))[0], "line 1");
    EXPECT_EQ((*text.Page(1, 1))[8], "line 9");
    EXPECT_EQ((*text.Page(1, 2))[8], "");
    EXPECT_EQ(text.Page(5, 1), nullptr);
}

TEST(StoryText, RefusesMalformedFilesNamingTheLine)
{
    const std::pair<std::string, std::string> cases[] = {
        { "|orphan\n", "line 1" },
        { Page(1, 1, 8) + Page(1, 2, 9), "line 10" },
        { Page(1, 1, 10), "line 11" },
        { Page(1, 1, 9) + Page(1, 1, 9), "line 11" },
        { "@level one page 1\n", "line 1" },
        { Page(1, 1, 9) + "stray words\n", "line 11" },
        { Page(1, 1, 3), "line 5" },
    };
    for (const auto& [file, where] : cases) {
        std::istringstream in(file);
        TStoryText text;
        EXPECT_FALSE(text.Parse(in)) << file;
        EXPECT_EQ(text.Error().rfind(where + ":", 0), 0u) << text.Error();
    }
    TStoryText missing;
    EXPECT_FALSE(missing.LoadFromFile(std::string(VOSK_TEST_TMP) + "/no-such-story.txt"));
    EXPECT_EQ(missing.Page(1, 1), nullptr);
}

// A story file that is no regular file is refused before a byte is read: a folder once read
// as an empty story, a FIFO blocked and /dev/zero grew memory without end.
TEST(StoryText, RefusesWhatIsNotARegularFileOfTextSize)
{
    const std::string path = std::string(VOSK_TEST_TMP) + "/special-story.txt";
    std::filesystem::create_directories(VOSK_TEST_TMP);
    for (const SpecialFileCase& c : SpecialFileCases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(MakeSpecialFile(path, c.Kind, FileLimits::TextFile));
        TStoryText text;
        EXPECT_FALSE(text.LoadFromFile(path));
        EXPECT_EQ(text.PageCount(), 0);
        EXPECT_NE(text.Error().find(c.Reason), std::string::npos) << text.Error();
    }
    // The last case may leave something other than a plain file at this path, and remove_all also
    // deletes a folder with its contents.
    std::filesystem::remove_all(path);
}

// The built game's story must fit the panel's layout: the labels a page fills carry text and
// the others are empty, and the heroine's name breaks across lines 4 and 5 of the first scene.
TEST(StoryText, BuiltStoryFitsThePanelLayout)
{
    const std::string path = std::string(VOSK_GAME_DIR) + "/Data/story.txt";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no built story text";
    TStoryText text;
    ASSERT_TRUE(text.LoadFromFile(path)) << text.Error();
    for (int level : { 1, 5, 9, 13 })
        for (int page : { 1, 2 }) {
            SCOPED_TRACE(testing::Message() << "level " << level << " page " << page);
            const TStoryText::TPageLines* lines = text.Page(level, page);
            ASSERT_NE(lines, nullptr);
            const int filled = TStoryPage::Of(level, page)->TextLabels;
            // A label must be empty exactly when it lies past the filled ones: level 5 page 2
            // fills 4, so labels 1 to 4 carry text and 5 to 9 do not.
            for (int n = 0; n < 9; ++n)
                EXPECT_EQ((*lines)[size_t(n)].empty(), n >= filled) << "label " << n + 1;
        }
    // The loop above has already ended the test if this page is absent, so the pointer can be
    // followed here.
    const TStoryText::TPageLines& second = *text.Page(1, 2);
    EXPECT_TRUE(second[3].ends_with("Mir-")) << second[3];
    EXPECT_TRUE(second[4].starts_with("el")) << second[4];
}

} // namespace
} // namespace vosk::test
