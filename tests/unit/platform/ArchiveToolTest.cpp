/*
 * Runs the archive command-line tool in-process against a small archive built afresh for each
 * test, and checks its exit code, its two output streams and the files it extracts. The fixture
 * writes the archive into a temporary folder, and Run passes the arguments and captures the text.
 * Extracted pictures are read back through LoadPictureFile, so their pixels are compared rather
 * than the PNG bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/ArchiveTool.h"
#include "platform/ArchiveWriter.h"
#include "platform/PictureFile.h"

using namespace vosk;

namespace {

class ArchiveToolCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("vosk-archive-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        archive = (dir / "data.zqv").string();
        ArchiveWriter w;
        std::vector<uint8_t> rgba(8 * 4 * 4);
        // Each byte holds its own index, so an extracted pixel shows where it came from.
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = uint8_t(i);
        w.AddImage("AquaPentagon.piece", 4, 2, 3, 8, 4, rgba);
        std::array<TGlyph, 256> glyphs {};
        glyphs['A'] = TGlyph { true, 1, 0, 2, 3, -1, 2, 4 };
        w.AddFont("Verdana11", 6, 5, glyphs, 4, 4, std::vector<uint8_t>(16, 77));
        w.AddRaw("explode-red.pss", std::vector<uint8_t>(136, 9));
        std::string error;
        ASSERT_TRUE(w.Save(archive, error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    int Run(std::vector<std::string> args)
    {
        // Both streams are emptied first, so a check after Run sees the text of that run alone.
        out.str({});
        err.str({});
        return RunArchiveTool(args, out, err);
    }
    std::filesystem::path dir;
    std::string archive;
    std::ostringstream out, err;
};

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    // Stream buffer iterators do not skip whitespace; the raw record is made of byte 9, a tab,
    // which formatted reading would drop.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(ArchiveToolCommand, ListsEveryRecord)
{
    ASSERT_EQ(Run({ "list", archive }), 0) << err.str();
    // The columns are kind, key, inflated size and pattern count, with a dash where there are no
    // patterns. The image's 144 bytes include 8 * 4 * 4 = 128 of pixels.
    EXPECT_EQ(out.str(), "image\tAquaPentagon.piece\t144\t3\n"
                         "font\tVerdana11\t38\t-\n"
                         "raw\texplode-red.pss\t136\t-\n");
}

TEST_F(ArchiveToolCommand, ExtractsImagesFontsAndRawRecords)
{
    const auto png = dir / "piece.png";
    ASSERT_EQ(Run({ "extract", archive, "aquapentagon.PIECE", png.string() }), 0) << err.str();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(LoadPictureFile(png.string(), w, h, rgba, error)) << error;
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(rgba[5], 5);

    const auto atlas = dir / "font.png";
    ASSERT_EQ(Run({ "extract", archive, "Verdana11", atlas.string() }), 0) << err.str();
    ASSERT_TRUE(LoadPictureFile(atlas.string(), w, h, rgba, error)) << error;
    EXPECT_EQ(w, 4);
    // The atlas stores one coverage byte per pixel, and extraction carries the value 77 into the
    // picture's channels.
    EXPECT_EQ(rgba[0], 77);
    const std::string metrics = ReadText(atlas.string() + ".metrics");
    EXPECT_NE(metrics.find("line_height 6\n"), std::string::npos) << metrics;
    // 65 is the code of 'A'; the numbers after it follow the order of the TGlyph in SetUp,
    // negative offset included.
    EXPECT_NE(metrics.find("glyph 65 1 0 2 3 -1 2 4\n"), std::string::npos) << metrics;

    const auto raw = dir / "t.pss";
    ASSERT_EQ(Run({ "extract", archive, "explode-red.pss", raw.string() }), 0) << err.str();
    EXPECT_EQ(ReadText(raw), std::string(136, '\x09'));
}

TEST_F(ArchiveToolCommand, FailuresSayWhatAndExitNonZero)
{
    // Code 2 means the command line was wrong and comes with the usage text; code 1 means a valid
    // command failed. The arguments start at the command, without a program name.
    const struct {
        std::vector<std::string> args;
        int code;
        const char* expect;
    } cases[] = {
        { {}, 2, "usage" },
        { { "list" }, 2, "usage" },
        { { "unpack", archive }, 2, "usage" },
        { { "list", (dir / "missing.zqv").string() }, 1, "cannot open" },
        { { "extract", archive, "nope", (dir / "x").string() }, 1, "no record \"nope\"" },
        { { "extract", archive, "explode-red.pss", (dir / "no-dir" / "x").string() }, 1, "cannot write" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.expect;
        EXPECT_NE(err.str().find(c.expect), std::string::npos) << err.str();
    }
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Run. Its 21 characters exceed the 16-byte header, so the magic is what gets refused, not the
    // length.
    std::ofstream(dir / "junk.zqv") << "not an archive at all";
    EXPECT_EQ(Run({ "list", (dir / "junk.zqv").string() }), 1);
    EXPECT_NE(err.str().find("magic"), std::string::npos) << err.str();
}
