/*
 * Writes one small picture in several formats and checks that decoding gives the same RGBA bytes
 * back, then checks that damaged files and paths that are no ordinary file are refused with a
 * message that begins with the path. The byte table Expected is the shared reference: the PNG, BMP
 * and true-colour TGA cases must all decode to exactly it. Loading is tried at three levels: from
 * bytes in memory, from a file, and through the named image list. The tests share one temporary
 * folder and a few helpers that build headers and files.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <jpeglib.h>

#include "HostileFiles.h"
#include "platform/FileRead.h"
#include "platform/PictureFile.h"
#include "platform/TAsphyreImages.h"

using namespace vosk;

namespace {

// Makes the folder on each call, so a test can run alone; create_directories does nothing when the
// folder is already there.
std::string TempPath(const std::string& name)
{
    std::filesystem::create_directories(VOSK_TEST_TMP);
    return std::string(VOSK_TEST_TMP) + "/" + name;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Truncating replaces what an earlier run left under the name. An empty vector leaves a file
    // of zero bytes, which the empty.png case needs.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 3 x 2 picture: top row red, green, blue; bottom row white, half-transparent grey, clear.
const std::vector<uint8_t> Expected = {
    255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
    255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0, 0,
};

// Builds the 18 bytes of a TGA header with a fixed size of 3 x 2, low byte first. Type 2 is plain
// true colour, 10 the same run-length encoded, 11 run-length greyscale. The low four bits of the
// descriptor count the alpha bits, and 0x20 means the top row is stored first.
std::vector<uint8_t> TgaHeader(uint8_t type, uint8_t bits, uint8_t descriptor)
{
    return { 0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, bits, descriptor };
}

void Append(std::vector<uint8_t>& b, std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); }

// Expects w * h * 3 bytes in rgb, top row first. The order of the library calls matters: the
// defaults are derived from the input colour space, so that is set before them, and the quality
// after them.
void WriteJpeg(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb)
{
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&info, f);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < h; ++y) {
        // libjpeg wants a non-const row pointer though it only reads from it. Row y starts at y *
        // w * 3, so with w = 16 row 1 starts at byte 48.
        JSAMPROW row = const_cast<uint8_t*>(&rgb[size_t(y) * w * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing writes the remaining data to f, so the file is closed only afterwards.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
}

} // namespace

// The half-transparent grey tells straight colour from premultiplied: premultiplied, its 128 at
// alpha 128 would come out as about 64.
TEST(Pictures, EveryFormatDecodesToStraightRgbaTopDown)
{
    // PNG, written by our own writer.
    const std::string png = TempPath("p.png");
    std::string error;
    ASSERT_TRUE(WritePngFile(png, 3, 2, Expected.data(), error)) << error;

    // BMP through SDL, 32 bits with alpha.
    const std::string bmp = TempPath("p.bmp");
    // The surface borrows the pixels of Expected instead of copying them, and freeing it leaves
    // them alone. The pitch is 3 pixels x 4 bytes = 12, and RGBA32 means the byte order R, G, B, A
    // on every machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(Expected.data()), 3, 2, 32, 12, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_SaveBMP(s, bmp.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);

    // TGA: uncompressed 32-bit stored bottom-up, and run-length encoded top-down.
    std::vector<uint8_t> tga = TgaHeader(2, 32, 8);
    // Descriptor 8 leaves 0x20 unset, so the bottom row comes first. Pixels are stored blue,
    // green, red, alpha: red is 0, 0, 255, 255.
    Append(tga, { 255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0, 0 });
    Append(tga, { 0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255 });
    const std::string tgaPlain = TempPath("plain.tga");
    WriteBytes(tgaPlain, tga);
    std::vector<uint8_t> rle = TgaHeader(10, 32, 8 | 0x20);
    // A packet byte below 128 is followed by that many pixels plus one, so 2 brings the whole top
    // row and each 0 after it a single pixel. From 128 on, the byte minus 127 says how often one
    // pixel repeats, so 128 yields it once.
    Append(rle, { 2, 0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255 }); // raw run of 3
    Append(rle, { 0, 255, 255, 255, 255, 0, 128, 128, 128, 128 });      // raw run of 2
    Append(rle, { 128, 0, 0, 0, 0 });                                  // repeat run of 1
    const std::string tgaRle = TempPath("rle.tga");
    WriteBytes(tgaRle, rle);

    for (const std::string& path : { png, bmp, tgaPlain, tgaRle }) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(LoadPictureFile(path, w, h, rgba, error)) << path << ": " << error;
        EXPECT_EQ(w, 3) << path;
        EXPECT_EQ(h, 2) << path;
        EXPECT_EQ(rgba, Expected) << path;
    }

    // Colour-mapped and greyscale run-length TGA (3 x 2, stored bottom-up).
    std::vector<uint8_t> mapped = { 0, 1, 1, 0, 0, 3, 0, 24, 0, 0, 0, 0, 3, 0, 2, 0, 8, 0 };
    Append(mapped, { 0, 0, 255, 0, 255, 0, 255, 0, 0 }); // palette: red, green, blue (BGR)
    // Palette indices, bottom row first: 0, 1, 2 is the lower row, and 2, 1, 0 becomes the upper
    // row of blue, green, red.
    Append(mapped, { 0, 1, 2, 2, 1, 0 });
    std::vector<uint8_t> grey = TgaHeader(11, 8, 0);
    // 0x85 is 133, and 133 - 127 = 6 copies of grey 77: one run fills both rows, so it has to
    // carry on across the row end.
    Append(grey, { 0x85, 77 });
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> expect;
    } more[] = {
        { "mapped.tga", mapped, { 0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255 } },
        { "grey.tga", grey, { 77, 77, 77, 255, 77, 77, 77, 255, 77, 77, 77, 255, 77, 77, 77, 255, 77, 77, 77, 255, 77, 77, 77, 255 } },
    };
    for (const auto& c : more) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        // No file name is passed here, so the format has to be found from the bytes alone.
        ASSERT_TRUE(DecodePicture(c.bytes, w, h, rgba, error)) << c.name << ": " << error;
        EXPECT_EQ(rgba, c.expect) << c.name;
    }

    // JPEG is lossy: compare within a margin, alpha opaque.
    std::vector<uint8_t> rgb(16 * 16 * 3);
    // The first 128 pixels are the upper eight rows, so the step in green falls on a border
    // between JPEG's 8 x 8 blocks.
    for (int i = 0; i < 16 * 16; ++i) {
        rgb[i * 3] = 200;
        rgb[i * 3 + 1] = uint8_t(i < 128 ? 40 : 160);
        rgb[i * 3 + 2] = 90;
    }
    const std::string jpg = TempPath("p.jpg");
    WriteJpeg(jpg, 16, 16, rgb);
    TAsphyreImages images;
    ASSERT_TRUE(images.LoadFromFile(jpg, "Background")) << images.LastError();
    // Stored as "Background" and asked for in lower case: names match in any case.
    TAsphyreImage* image = images.Image("background");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->PatternSize().X, 16);
    EXPECT_EQ(image->PatternCount(), 1);
    const auto& px = image->Pixels();
    EXPECT_NEAR(px[0], 200, 6);
    EXPECT_NEAR(px[1], 40, 6);
    // Pixel 255 is the bottom right one, in the lower half where green is 160; the first pixel
    // above stands for the upper half.
    EXPECT_NEAR(px[(255 * 4) + 1], 160, 6);
    EXPECT_EQ(px[3], 255);
}

TEST(Pictures, BrokenFilesAreRefusedWithTheirPath)
{
    std::vector<uint8_t> png;
    {
        // A valid PNG is written and read back so that half of it can serve as the cut file below.
        const std::string good = TempPath("good.png");
        std::string error;
        ASSERT_TRUE(WritePngFile(good, 3, 2, Expected.data(), error));
        std::ifstream in(good, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<uint8_t> truncatedTga = TgaHeader(2, 32, 8);
    // Six pixels of 4 bytes need 24 bytes, and only 5 follow the header.
    Append(truncatedTga, { 1, 2, 3, 4, 5 });
    std::vector<uint8_t> badRle = TgaHeader(10, 24, 0);
    // 127 announces 128 raw pixels where the picture has room for six, and the data holds just
    // one.
    Append(badRle, { 127, 1, 2, 3 });
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        { "empty.png", {} },
        { "text.png", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!' } },
        { "cut.png", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2)) },
        { "cut.jpg", { 0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F' } },
        { "cut.bmp", { 'B', 'M', 1, 2, 3 } },
        { "cut.tga", truncatedTga },
        { "rle.tga", badRle },
    };
    for (const auto& c : cases) {
        const std::string path = TempPath(c.name);
        WriteBytes(path, c.bytes);
        TAsphyreImages images;
        EXPECT_FALSE(images.LoadFromFile(path, "x")) << c.name;
        EXPECT_EQ(images.Count(), 0) << c.name;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the path.
        EXPECT_EQ(images.LastError().rfind(path + ": ", 0), 0u) << images.LastError();
    }
    TAsphyreImages images;
    EXPECT_FALSE(images.LoadFromFile(TempPath("does-not-exist.png"), "x"));
    EXPECT_NE(images.LastError().find("cannot open"), std::string::npos);

    // What is not a picture file at all is refused before a byte is read: a folder once threw
    // out of the loader, a FIFO blocked it and /dev/zero was read without end.
    for (const SpecialFileCase& c : SpecialFileCases) {
        SCOPED_TRACE(c.Name);
        const std::string path = TempPath("special.png");
        ASSERT_TRUE(MakeSpecialFile(path, c.Kind, FileLimits::PictureFile));
        TAsphyreImages special;
        EXPECT_FALSE(special.LoadFromFile(path, "x"));
        EXPECT_EQ(special.Count(), 0);
        EXPECT_EQ(special.LastError().rfind(path + ": ", 0), 0u) << special.LastError();
        EXPECT_NE(special.LastError().find(c.Reason), std::string::npos) << special.LastError();
        // The path may be a folder, which remove_all also deletes, so the next kind can be made
        // under the same name.
        std::filesystem::remove_all(path);
    }
}
