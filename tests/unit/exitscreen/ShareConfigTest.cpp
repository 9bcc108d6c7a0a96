// Reading "wdata/config.ini": what makes the configuration valid, and what it sets.
#include "ShareFixture.h"

#include <array>
#include <memory>

#include "platform/TAsphyreFont.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImage.h"
#include "screens/Share.h"

using namespace vosk;

namespace {

// Counts the buttons really linked through Next, so the tests can hold it against ButtonCount and
// against files whose reading stopped halfway. A null head gives 0.
int ListLength(const TShareScreen& screen)
{
    int n = 0;
    for (const TButton* b = screen.Buttons; b; b = b->Next)
        ++n;
    return n;
}

// A font whose "A" is Advance pixels wide at scale 1.
std::unique_ptr<TAsphyreFont> MakeFont(const char* name, uint8_t advance)
{
    // The braces zero all 256 glyphs, so a character not set below is absent and has no width. The
    // table is indexed by character code.
    std::array<TGlyph, 256> glyphs {};
    glyphs['A'].Present = true;
    glyphs['A'].W = advance;
    glyphs['A'].H = 10;
    glyphs['A'].Advance = advance;
    // The space gets an advance but is not marked Present: it moves the pen and has nothing to
    // draw.
    glyphs[' '].Advance = advance;
    auto atlas = std::make_unique<TAsphyreImage>("atlas", 64, 16, 1, 64, 16, std::vector<uint8_t>());
    return std::make_unique<TAsphyreFont>(name, 16, 12, glyphs, std::move(atlas));
}

} // namespace

using ShareConfig = ShareFixture;

// Reads the unchanged ValidConfig() and follows its lines into the fields. The expected numbers
// are the ones written in that text, so a change there must be repeated here.
TEST_F(ShareConfig, ValidFileSetsEveryField)
{
    WriteText("wdata/config.ini", ValidConfig());
    TShareScreen screen;
    // Load accepts a null font list: the file is still read and checked, there is just no font to
    // size.
    EXPECT_TRUE(screen.Load(nullptr));
    EXPECT_TRUE(screen.Valid);
    EXPECT_EQ(screen.ButtonCount, 3);
    // This has to be an ASSERT, because the lines below dereference the first, second and third
    // button without a null check.
    ASSERT_EQ(ListLength(screen), 3);
    EXPECT_EQ(screen.BackgroundFile, "wdata/back.png");
    ASSERT_NE(screen.Background(), nullptr);

    // The list keeps file order, so its head is the first button block. Each block gives the hover
    // rectangle first ("98 398 160 60") and the normal one second ("100 400 160 60").
    const TButton& link = *screen.Buttons;
    EXPECT_EQ(link.Command, "wdata/site.url");
    EXPECT_TRUE(link.Enabled);
    EXPECT_EQ(link.HoverRect.X, 98);
    EXPECT_EQ(link.HoverRect.Y, 398);
    // The file gives width then height; the rectangle keeps height then width.
    EXPECT_EQ(link.NormalRect.Width, 160);
    EXPECT_EQ(link.NormalRect.Height, 60);
    // A link button is disabled with its normal face.
    EXPECT_EQ(link.DisabledRect.X, link.NormalRect.X);
    EXPECT_EQ(link.DisabledImageFile, "wdata/n1.png");
    EXPECT_EQ(link.HoverImageFile, "wdata/h1.png");
    EXPECT_EQ(link.Next->Command, "wdata/shop.url");

    // The last block in the file is the exit button. It has a third rectangle and a third picture
    // for the disabled face, and no target line. It starts disabled, unlike the links.
    const TButton& exit = *link.Next->Next;
    EXPECT_EQ(exit.Next, nullptr);
    EXPECT_TRUE(exit.IsExit());
    EXPECT_FALSE(exit.Enabled);
    EXPECT_EQ(exit.DisabledRect.X, 502);
    EXPECT_EQ(exit.DisabledImageFile, "wdata/ed.png");

    EXPECT_EQ(screen.CountdownX, 400);
    EXPECT_EQ(screen.CountdownY, 200);
    EXPECT_EQ(screen.Countdown, 10);
    // The line "255 128 0" is red, green, blue: 255 stays in the low byte, 128 becomes 0x8000,
    // blue adds nothing, and an opaque 0xFF goes on top, which gives 0xFF0080FF.
    EXPECT_EQ(screen.CountdownColor, 0xFF0080FFu); // alpha on top, red in the low byte
    EXPECT_FALSE(screen.FixedTextSize);
}

// Each row changes the valid text and states how far reading got. A button counts as soon as it is
// created, even if its own files then fail: a missing "wdata/h2.png" in the second block leaves 2
// buttons, a missing "wdata/site.url" in the first leaves 1.
TEST_F(ShareConfig, LinesThatBreakOrPassTheChecks)
{
    const std::string valid = ValidConfig();
    // The lines that follow the button blocks, for the rows that write their own blocks or have
    // none.
    const std::string tail = "400 200\r\n10\r\n255 128 0\r\nFALSE\r\n";
    struct Case {
        const char* What;
        std::string Text;
        bool Valid;
        int Buttons;       // created before reading stopped
        int Countdown = 0; // nothing is read after the first failure
    };
    // Replace changes the first match only, so the countdown is searched with the line ends around
    // it, to match the whole line. Countdown tells where reading stopped: a bad "400 200" line
    // comes before it and leaves 0, a bad colour line comes after it and leaves 10.
    const Case cases[] = {
        { "leading spaces on every kind of line, text after the last number",
            Replace(Replace(Replace(valid, "400 200\r\n", "   400 200 centre\r\n"), "3\r\n", "  3\r\n"),
                "wdata/back.png", "  wdata/back.png"),
            true, 3, 10 },
        { "LF line ends", [&] {
              // std::erase works in place and valid is const, so the row edits a copy.
              std::string t = valid;
              std::erase(t, '\r');
              return t;
          }(),
            true, 3, 10 },
        { "folders written with backslashes", Replace(valid, "wdata/back.png", "wdata\\back.png"), true, 3, 10 },
        { "two spaces between numbers", Replace(valid, "400 200", "400  200"), false, 3 },
        { "a tab as separator", Replace(valid, "400 200", "400\t200"), false, 3 },
        { "a leading tab", Replace(valid, "400 200", "\t400 200"), false, 3 },
        { "a number missing", Replace(valid, "255 128 0", "255 128"), false, 3, 10 },
        { "not a number", Replace(valid, "\r\n10\r\n", "\r\n1O\r\n"), false, 3, 0 },
        { "hexadecimal is not taken", Replace(valid, "\r\n10\r\n", "\r\n$A\r\n"), false, 3, 0 },
        { "a number out of range", Replace(valid, "\r\n10\r\n", "\r\n99999999999\r\n"), false, 3, 0 },
        { "an empty number line", Replace(valid, "400 200", "   "), false, 3 },
        { "signs are accepted", Replace(valid, "\r\n10\r\n", "\r\n+7\r\n"), true, 3, 7 },
        { "a negative countdown is 0", Replace(valid, "\r\n10\r\n", "\r\n-5\r\n"), true, 3, 0 },
        { "a missing background", Replace(valid, "wdata/back.png", "wdata/none.png"), false, 0 },
        { "an empty background line", Replace(valid, "wdata/back.png", ""), false, 0 },
        { "a missing hover picture", Replace(valid, "wdata/h2.png", "wdata/none.png"), false, 2 },
        { "a missing link target", Replace(valid, "wdata/site.url", "wdata/gone.url"), false, 1 },
        { "a missing disabled picture", Replace(valid, "wdata/ed.png", "wdata/none.png"), false, 3 },
        { "a folder is no file", Replace(valid, "wdata/site.url", "wdata"), false, 1 },
        // The file is the game's own: a name may point anywhere, as long as the file is there.
        { "an absolute path", Replace(valid, "wdata/back.png", (dir->Path() / "wdata/back.png").string()), true, 3, 10 },
        { "a path out of the folder and back",
            Replace(valid, "wdata/site.url", "../" + dir->Path().filename().string() + "/wdata/site.url"), true, 3, 10 },
        { "a missing file out of the folder", Replace(valid, "wdata/ed.png", "../none.png"), false, 3 },
        { "the file ends before the colour", valid.substr(0, valid.find("255 128 0")), false, 3, 10 },
        { "the file ends before the size line", Replace(valid, "FALSE\r\n", "TRUE\r\n"), false, 3, 10 },
        { "one button is the exit button",
            "1\r\nwdata/back.png\r\n1 2 30 40\r\n3 4 30 40\r\n5 6 30 40\r\nwdata/en.png\r\nwdata/eh.png\r\nwdata/ed.png\r\n"
                + tail,
            true, 1, 10 },
        { "no buttons", "0\r\nwdata/back.png\r\n" + tail, true, 0, 10 },
        { "a negative count reads no buttons", "-2\r\nwdata/back.png\r\n" + tail, true, 0, 10 },
        { "an empty file", "", false, 0, 0 },
    };
    // The file is overwritten and the screen built anew for each row, so no button or countdown is
    // carried over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteText("wdata/config.ini", c.Text);
        TShareScreen screen;
        // Load returns true whenever the file could be read, even an empty one. Whether the
        // content passed the checks is told by Valid alone.
        EXPECT_TRUE(screen.Load(nullptr));
        EXPECT_EQ(screen.Valid, c.Valid);
        EXPECT_EQ(ListLength(screen), c.Buttons);
        EXPECT_EQ(screen.Countdown, c.Countdown);
        // An invalid screen is never shown, so its background is not loaded.
        EXPECT_EQ(screen.Background() != nullptr, c.Valid);
    }
}

// A configuration that is not a small regular file is not read at all, and says why.
TEST_F(ShareConfig, AFileTooLargeOrAFolderIsNotRead)
{
    struct Case {
        const char* What;
        bool Folder;
        const char* Reason;
    };
    // Both rows must fail before any parsing: Load returns false here, while a readable file with
    // bad content returns true.
    for (const Case& c : { Case { "too large", false, "too large" }, Case { "a folder", true, "folder" } }) {
        SCOPED_TRACE(c.What);
        // remove_all deletes a file as well as a folder, so the path is free whatever the round
        // before left there.
        std::filesystem::remove_all("wdata/config.ini");
        // The large file is a valid configuration followed by 71680 spaces, so its size is the
        // only thing that can get it refused.
        if (c.Folder)
            std::filesystem::create_directory("wdata/config.ini");
        else
            WriteText("wdata/config.ini", ValidConfig() + std::string(70 * 1024, ' '));
        TShareScreen screen;
        // The capture must start before Load and be collected right after it, as the message is
        // written to stderr during the call. It has to name the path and the reason.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(screen.Load(nullptr));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(screen.Valid);
        EXPECT_EQ(screen.Buttons, nullptr);
        EXPECT_NE(err.find("wdata/config.ini"), std::string::npos) << err;
        EXPECT_NE(err.find(c.Reason), std::string::npos) << err;
    }
}

// The fixture writes pictures and link targets but no "config.ini", so nothing needs deleting
// first. Without a file the font keeps its scale of 1, whereas a file that is read but invalid
// still sizes it.
TEST_F(ShareConfig, MissingFileLeavesTheScreenInvalidAndTheFontAlone)
{
    TAsphyreFonts fonts;
    // Add takes over the font and hands back a plain pointer, which is good only as long as fonts
    // lives.
    TAsphyreFont* font = fonts.Add(MakeFont("sharetext", 20));
    TShareScreen screen;
    EXPECT_FALSE(screen.Load(&fonts));
    EXPECT_FALSE(screen.Valid);
    EXPECT_EQ(screen.Buttons, nullptr);
    EXPECT_EQ(screen.Countdown, 0);
    EXPECT_FLOAT_EQ(font->Scale, 1.0f);
}

// The scale is the wanted width of "A" divided by its 20 pixels. A size line of 50 gives 50 / 20 =
// 2.5. Without one, 0.6 of the exit button's height of 60 is wanted, 36 pixels, which gives 1.8.
TEST_F(ShareConfig, CountdownDigitsAreSizedFromTheSizeLineOrTheExitButton)
{
    const std::string valid = ValidConfig();
    struct Case {
        const char* What;
        std::string Text;
        bool Fixed;
        float Scale; // "A" is 20 pixels wide
    };
    // Only the exact word TRUE switches to the size line. With "true" the 50 after it is left
    // unused and the file is sized as if it said FALSE.
    const Case cases[] = {
        { "TRUE takes the size line", Replace(valid, "FALSE\r\n", "TRUE\r\n50\r\n"), true, 50.0f / 20 },
        { "true in lower case sizes from the exit button", Replace(valid, "FALSE\r\n", "true\r\n50\r\n"), false,
            60 * 0.6f / 20 },
        { "an empty line sizes from the exit button", Replace(valid, "FALSE\r\n", "\r\n"), false, 60 * 0.6f / 20 },
        // The font is sized even when the check failed, from what was read.
        { "an invalid file still sizes the font", Replace(valid, "wdata/ed.png", "wdata/none.png"), false,
            60 * 0.6f / 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteText("wdata/config.ini", c.Text);
        // A new font for each row starts at scale 1, so the result cannot come from the row
        // before.
        TAsphyreFonts fonts;
        TAsphyreFont* font = fonts.Add(MakeFont("sharetext", 20));
        TShareScreen screen;
        screen.Load(&fonts);
        EXPECT_EQ(screen.FixedTextSize, c.Fixed);
        EXPECT_FLOAT_EQ(font->Scale, c.Scale);
    }
}

// Checks the name test by itself, without a screen. Relative names are resolved from the working
// directory, either slash separates folders, and only a file that exists is accepted: an empty
// name and a folder are not.
TEST_F(ShareConfig, NamedFilesMustExist)
{
    struct Case {
        const char* Name;
        bool Accepted;
    };
    for (const Case& c : {
             Case { "wdata/back.png", true },
             Case { "wdata\\back.png", true },
             Case { "./wdata/../wdata/back.png", true },
             Case { "", false },
             Case { "wdata/none.png", false },
             Case { "wdata", false },
             Case { "wdata/../../x.png", false },
         }) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TShareScreen::IsExistingFile(c.Name), c.Accepted);
    }
    const std::string absolute = (dir->Path() / "wdata/back.png").string();
    // Leaves the working directory and enters it again by its own name: for a folder called "abc"
    // this is "../abc/wdata/back.png". It works because the fixture's folder is the working
    // directory.
    const std::string climbing = "../" + dir->Path().filename().string() + "/wdata/back.png";
    for (const std::string& name : { absolute, climbing }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TShareScreen::IsExistingFile(name));
    }
}
