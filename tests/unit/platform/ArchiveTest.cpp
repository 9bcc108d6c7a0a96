/*
 * Builds small archives with ArchiveWriter, reads them back through TASDb, TAsphyreImages and
 * TAsphyreFonts, and checks that damaged ones are refused with an error that says where and why.
 * SampleWriter and SampleBytes supply the same three records each time; most damage cases patch
 * those bytes through EntryAt, FieldsAt and Put32, write them to disk and open the result. Faults
 * in the header or index must surface in Open, while faults in a record's compressed bytes surface
 * only when that record is read. The order in which SampleWriter adds its records therefore
 * matters, because the damage cases address them by index.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <zlib.h>

#include "HostileFiles.h"
#include "platform/ArchiveWriter.h"
#include "platform/FileRead.h"
#include "platform/TASDb.h"
#include "platform/TAsphyreFonts.h"
#include "platform/TAsphyreImages.h"

using namespace vosk;

namespace {

// The directory is created on each call, so a test can write to the path at once. Names are fixed
// rather than unique, so a file left by an earlier run is simply overwritten.
std::string TempPath(const std::string& name)
{
    std::filesystem::create_directories(VOSK_TEST_TMP);
    return std::string(VOSK_TEST_TMP) + "/" + name;
}

// The stream closes when the function returns, so the bytes are on file before a TASDb opens the
// path. Truncation keeps the tail of a longer previous case from surviving.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Pixels(int w, int h, uint8_t seed)
{
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    // Multiplying by 7, an odd number, gives 256 different values before the pattern repeats. The
    // 128 bytes of the 8x4 sample image are thus all distinct, and a shifted or swapped byte
    // breaks the comparison.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i * 7 + seed);
    return rgba;
}

// One record of each kind, in an order the tests rely on: index 0 is the image, 1 the font, 2 the
// raw record.
ArchiveWriter SampleWriter()
{
    ArchiveWriter w;
    // Patterns of 4x2 in an 8x4 texture make two columns and two rows, so there is room for four
    // and three are used. The visible part of each is 3x2.
    w.AddImage("AquaPentagon.piece", 4, 2, 3, 8, 4, Pixels(8, 4, 1), 3, 2);
    std::array<TGlyph, 256> glyphs {};
    // The last number is the advance: 4 for 'A' and 2 for the space. The width checks in the round
    // trip are built from these two.
    glyphs['A'] = TGlyph { true, 0, 0, 3, 4, 0, 1, 4 };
    glyphs[' '] = TGlyph { true, 3, 0, 0, 0, 0, 0, 2 };
    std::vector<uint8_t> coverage(4 * 4, 200);
    w.AddFont("Verdana11", 6, 5, glyphs, 4, 4, coverage);
    w.AddRaw("explode-red.pss", std::vector<uint8_t>(136, 0x5A));
    return w;
}

std::vector<uint8_t> SampleBytes()
{
    std::vector<uint8_t> bytes;
    std::string error;
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros can only be used in functions
    // that return void.
    EXPECT_TRUE(SampleWriter().Build(bytes, error)) << error;
    return bytes;
}

// Stores v with the lowest byte first, over four bytes that must already exist; the vector never
// grows. For 70000 (0x11170) it writes 70 11 01 00.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    // Each byte is widened to unsigned before it is shifted. Left as a promoted int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Offsets inside SampleBytes(): header 16 bytes, then entries of 2 + key + 16 bytes.
size_t EntryAt(const std::vector<uint8_t>& b, int index)
{
    // Entries vary in length, so they have to be walked from the first. In the sample, entry 0 is
    // at 16, entry 1 at 16 + 2 + 18 + 16 = 52, and entry 2 at 52 + 2 + 9 + 16 = 79.
    size_t pos = 16;
    for (int i = 0; i < index; ++i)
        pos += 2 + b[pos + 1] + 16;
    return pos;
}
// Start of the 16 bytes after the key: four 32-bit values holding the payload's offset (+0),
// stored size (+4), unpacked size (+8) and the crc32 of the unpacked bytes (+12). For record 2 of
// the sample that is 79 + 2 + 15 = 96.
size_t FieldsAt(const std::vector<uint8_t>& b, int index)
{
    const size_t e = EntryAt(b, index);
    return e + 2 + b[e + 1];
}

} // namespace

TEST(Archive, RoundTripsImagesFontsAndRawRecords)
{
    const std::string path = TempPath("roundtrip.zqv");
    std::string error;
    ASSERT_TRUE(SampleWriter().Save(path, error)) << error;

    TASDb db(path);
    ASSERT_TRUE(db.Open()) << db.LastError();
    ASSERT_EQ(db.RecordCount(), 3);
    EXPECT_EQ(db.RecordKey(0), "AquaPentagon.piece");
    EXPECT_EQ(db.RecordKey(2), "explode-red.pss");
    // Three records give valid indexes 0 to 2; one step past either end yields an empty key
    // instead of failing.
    EXPECT_EQ(db.RecordKey(3), "");
    EXPECT_EQ(db.RecordKey(-1), "");
    EXPECT_EQ(db.IndexOf("EXPLODE-RED.PSS"), 2) << "keys ignore case";

    std::vector<uint8_t> raw;
    ASSERT_TRUE(db.ReadStream("Explode-Red.pss", raw)) << db.LastError();
    EXPECT_EQ(raw, std::vector<uint8_t>(136, 0x5A));
    EXPECT_FALSE(db.ReadStream("missing.pss", raw));
    EXPECT_NE(db.LastError().find("missing.pss"), std::string::npos);

    TAsphyreImages images;
    ASSERT_TRUE(images.LoadFromArchive(db)) << images.LastError();
    TAsphyreImage* image = images.Image("aquapentagon.PIECE");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->PatternSize().X, 4);
    EXPECT_EQ(image->PatternSize().Y, 2);
    EXPECT_EQ(image->VisibleSize().X, 3);
    EXPECT_EQ(image->PatternCount(), 3);
    EXPECT_EQ(image->Pixels(), Pixels(8, 4, 1));
    int x, y, w, h;
    image->PatternRect(2, x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 2) << "third pattern starts the second row";
    // Index 5 wraps to 5 % 3 = 2, the same pattern as above. Taken literally it would lie in a
    // third row, at y 4, outside the texture.
    image->PatternRect(5, x, y, w, h);
    EXPECT_EQ(y, 2) << "patterns wrap modulo the count";

    TAsphyreFonts fonts;
    ASSERT_TRUE(fonts.LoadFromArchive(db)) << fonts.LastError();
    TAsphyreFont* font = fonts.Font("verdana11");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->LineHeight(), 6);
    EXPECT_EQ(font->Glyph('A').W, 3);
    EXPECT_EQ(font->Glyph('A').OffsetY, 1);
    EXPECT_FLOAT_EQ(font->TextWidth("AA?"), 4 + 4 + 2) << "a missing glyph advances like a space";
    font->Interleave = 1;
    font->Scale = 2;
    // Interleave is added after every glyph, the last included, and the sum is then scaled: (4 + 1
    // + 4 + 1) * 2 = 20.
    EXPECT_FLOAT_EQ(font->TextWidth("AA"), 20);
    EXPECT_FLOAT_EQ(font->TextHeight(), 12);
}

TEST(Archive, WriterIsDeterministicAndRefusesUnsoundRecords)
{
    // Two separate builds of the same input must agree byte for byte, so nothing that varies
    // between runs may enter the file.
    EXPECT_EQ(SampleBytes(), SampleBytes());

    struct Case {
        const char* what;
        std::function<void(ArchiveWriter&)> add;
        const char* expect;
    };
    // Each case breaks one rule: keys that differ only in case, five patterns where 2 x 2 fit, 48
    // bytes of pixels where 4 x 4 x 4 = 64 are needed, or a glyph spanning columns 3 and 4 of an
    // atlas 4 wide.
    const Case cases[] = {
        { "repeated key", [](ArchiveWriter& w) { w.AddRaw("a.pss", { 1 }); w.AddRaw("A.PSS", { 2 }); }, "repeats" },
        { "empty key", [](ArchiveWriter& w) { w.AddRaw("", { 1 }); }, "key" },
        { "patterns beyond the texture", [](ArchiveWriter& w) { w.AddImage("p", 4, 4, 5, 8, 8, Pixels(8, 8, 0)); }, "holds 4 patterns" },
        { "pixels of the wrong size", [](ArchiveWriter& w) { w.AddImage("p", 4, 4, 1, 4, 4, Pixels(4, 3, 0)); }, "pixel data" },
        { "glyph outside the atlas", [](ArchiveWriter& w) {
              std::array<TGlyph, 256> g {};
              g['x'] = TGlyph { true, 3, 0, 2, 2, 0, 0, 2 };
              w.AddFont("f", 4, 3, g, 4, 4, std::vector<uint8_t>(16));
          }, "outside the atlas" },
    };
    for (const Case& c : cases) {
        // A new writer for each case, so that a refused record cannot cause the next case's
        // failure.
        ArchiveWriter w;
        c.add(w);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(w.Build(bytes, error)) << c.what;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("record"), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Archive, OpenRefusesCorruptIndexesNamingFileRecordAndFault)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* expect;
    };
    // Header cases patch the version at byte 4, the flags at 6, the record count at 8 and the
    // index size at 12. The others patch an entry, or cut the file so that a payload no longer
    // fits. The expected text is specific enough to show that the intended check fired, not merely
    // some check.
    const Case cases[] = {
        { "bad magic", [](auto& b) { b[0] = 'X'; }, "magic" },
        { "version", [](auto& b) { b[4] = 2; }, "version" },
        { "flags", [](auto& b) { b[6] = 1; }, "flags" },
        { "count beyond the limit", [](auto& b) { Put32(b, 8, 70000); }, "limit" },
        { "count beyond the index", [](auto& b) { Put32(b, 8, 50); }, "does not fit" },
        { "index past the end", [](auto& b) { Put32(b, 12, uint32_t(b.size())); }, "past the end" },
        { "unknown kind", [](auto& b) { b[EntryAt(b, 1)] = 9; }, "record 1 \"Verdana11\": unknown kind" },
        { "empty key", [](auto& b) { b[EntryAt(b, 0) + 1] = 0; }, "empty key" },
        { "repeated key", [](auto& b) {
              // The writer refuses repeated keys itself, so two different keys of equal length are
              // built first and the second is then overwritten in place.
              ArchiveWriter w;
              w.AddRaw("aaa", { 1 });
              w.AddRaw("bbb", { 2 });
              std::string error;
              w.Build(b, error);
              // The 2 skips the kind and key length bytes. "AAA" clashes with "aaa" because keys
              // are compared without regard to case.
              std::memcpy(&b[EntryAt(b, 1) + 2], "AAA", 3);
          }, "record 1 \"AAA\": key repeats" },
        { "record outside the file", [](auto& b) { Put32(b, FieldsAt(b, 2), uint32_t(b.size()) - 2); }, "record 2 \"explode-red.pss\"" },
        { "record inside the index", [](auto& b) { Put32(b, FieldsAt(b, 0), 20); }, "outside" },
        { "overlapping records", [](auto& b) { Put32(b, FieldsAt(b, 2), Get32(b, FieldsAt(b, 1))); }, "overlaps" },
        { "size beyond 64 MiB", [](auto& b) { Put32(b, FieldsAt(b, 0) + 8, 65u << 20); }, "64 MiB" },
        { "truncated file", [](auto& b) { b.erase(b.end() - 3, b.end()); }, "outside" },
        { "short header", [](auto& b) { b.erase(b.begin() + 10, b.end()); }, "too short" },
    };
    const std::string path = TempPath("corrupt-index.zqv");
    for (const Case& c : cases) {
        // Damage is applied to fresh bytes each time, so faults do not pile up from case to case.
        std::vector<uint8_t> bytes = SampleBytes();
        c.damage(bytes);
        WriteBytes(path, bytes);
        TASDb db(path);
        EXPECT_FALSE(db.Open()) << c.what;
        EXPECT_FALSE(db.IsOpen());
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begin with the path.
        EXPECT_EQ(db.LastError().rfind(path + ": ", 0), 0u) << c.what << ": " << db.LastError();
        EXPECT_NE(db.LastError().find(c.expect), std::string::npos) << c.what << ": " << db.LastError();
    }
    TASDb missing(TempPath("no-such.zqv"));
    EXPECT_FALSE(missing.Open());
    EXPECT_NE(missing.LastError().find("cannot open"), std::string::npos);
}

// A folder in an archive's place once threw out of Open; a FIFO blocked and /dev/zero was
// read without end.
TEST(Archive, OpenRefusesWhatIsNotAnArchiveFileBeforeReadingIt)
{
    const std::string path = TempPath("special.zqv");
    for (const SpecialFileCase& c : SpecialFileCases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(MakeSpecialFile(path, c.Kind, FileLimits::ArchiveFile));
        TASDb db(path);
        EXPECT_FALSE(db.Open());
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(db.LastError().rfind(path + ": ", 0), 0u) << db.LastError();
        EXPECT_NE(db.LastError().find(c.Reason), std::string::npos) << db.LastError();
        TAsphyreImages images;
        // The loader is handed an archive that would not open, and must pass on the reason instead
        // of reporting an empty set of images.
        EXPECT_FALSE(images.LoadFromArchive(db));
        EXPECT_NE(images.LastError().find(c.Reason), std::string::npos) << images.LastError();
    }
    // Some cases may leave a folder here, which remove_all deletes along with its contents.
    std::filesystem::remove_all(path);
}

// Bytes this process has read from files so far, or -1 where the kernel does not count them.
long long BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    // The file consists of "name: value" pairs. If it cannot be opened the first extraction fails,
    // the loop is skipped and -1 is returned.
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

// A large file that is no archive is refused on its header, not after it was read whole: a
// sparse gigabyte once cost a gigabyte of memory and seconds of reading to say "bad magic".
TEST(Archive, OpenChecksTheHeaderBeforeReadingTheRest)
{
    if (BytesReadSoFar() < 0)
        GTEST_SKIP() << "this kernel does not count the bytes a process reads";
    const std::string path = TempPath("huge.zqv");
    struct Case {
        const char* what;
        std::vector<uint8_t> header;
        const char* reason;
    };
    const Case cases[] = {
        { "bad magic", { 'N', 'O', 'P', 'E' }, "bad magic" },
        { "unknown version", { 'V', 'Z', 'Q', 'V', 9, 0 }, "unsupported archive version 9" },
        { "too many records", { 'V', 'Z', 'Q', 'V', 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 1 }, "exceeds the limit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> header = c.header;
        // Pads the short headers with zeros to the full 16 bytes, so they are not refused merely
        // for being too short.
        header.resize(16);
        WriteBytes(path, header);
        // Growing the file adds zeros without writing them. At exactly the size limit it is still
        // accepted for its size, so the refusal has to come from the header.
        std::filesystem::resize_file(path, FileLimits::ArchiveFile);
        TASDb db(path);
        const long long before = BytesReadSoFar();
        EXPECT_FALSE(db.Open());
        // One MiB leaves ample room for the header, stream buffers and the counter's own read of
        // /proc, yet is far below the size of the file.
        EXPECT_LT(BytesReadSoFar() - before, 1 << 20);
        EXPECT_NE(db.LastError().find(c.reason), std::string::npos) << db.LastError();
    }
    std::filesystem::remove(path);
}

TEST(Archive, ReadRefusesRecordsThatDoNotInflateToTheirBytes)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* expect;
    };
    // All cases target record 2, whose true size is 136 bytes, so 137 claims one byte too many and
    // 100 too few. The index stays well formed in each.
    const Case cases[] = {
        { "flipped payload byte", [](auto& b) { b[Get32(b, FieldsAt(b, 2)) + 5] ^= 0xFF; }, "" },
        { "crc", [](auto& b) { Put32(b, FieldsAt(b, 2) + 12, 1234); }, "crc32 mismatch" },
        { "size larger", [](auto& b) { Put32(b, FieldsAt(b, 2) + 8, 137); }, "not its size" },
        { "size smaller", [](auto& b) { Put32(b, FieldsAt(b, 2) + 8, 100); }, "more than its size" },
        { "stored size short", [](auto& b) { Put32(b, FieldsAt(b, 2) + 4, Get32(b, FieldsAt(b, 2) + 4) - 3); }, "truncated" },
    };
    const std::string path = TempPath("corrupt-record.zqv");
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = SampleBytes();
        c.damage(bytes);
        WriteBytes(path, bytes);
        TASDb db(path);
        // Open must succeed here: it checks the index only, and payload damage comes to light when
        // the record is read.
        ASSERT_TRUE(db.Open()) << c.what << ": " << db.LastError();
        std::vector<uint8_t> out;
        EXPECT_FALSE(db.ReadRecord(2, out)) << c.what;
        // A failed read leaves no partly inflated bytes behind for a caller to use by mistake.
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_NE(db.LastError().find("record 2 \"explode-red.pss\": "), std::string::npos) << c.what << ": " << db.LastError();
        EXPECT_NE(db.LastError().find(c.expect), std::string::npos) << c.what << ": " << db.LastError();
        // The untouched records still read.
        EXPECT_TRUE(db.ReadRecord(0, out)) << c.what << ": " << db.LastError();
    }
}

TEST(Archive, BrokenImageRecordFailsTheLoadWithItsName)
{
    ArchiveWriter w;
    w.AddRaw("ok.pss", { 1, 2, 3 });
    // An image record whose payload is too short for its header.
    std::vector<uint8_t> good;
    std::string error;
    ArchiveWriter img;
    img.AddImage("broken.piece", 2, 2, 1, 2, 2, Pixels(2, 2, 0));
    ASSERT_TRUE(img.Build(good, error));
    const std::string path = TempPath("broken-image.zqv");
    // Re-pack the image record with a payload cut short, fixing size and crc so only the payload is wrong.
    TASDb probe;
    WriteBytes(path, good);
    probe.SetFileName(path);
    ASSERT_TRUE(probe.Open());
    std::vector<uint8_t> payload;
    ASSERT_TRUE(probe.ReadRecord(0, payload));
    payload.resize(payload.size() - 4);
    uLongf bound = compressBound(uLong(payload.size()));
    std::vector<uint8_t> packed(bound);
    // On return bound holds the real compressed length in place of the worst case, and the buffer
    // is trimmed to it.
    compress2(packed.data(), &bound, payload.data(), uLong(payload.size()), 9);
    packed.resize(bound);
    // Keeps the header and index, up to where the only payload began. The new payload is appended
    // at that same position, so the offset field stays right and only the sizes and crc need
    // patching.
    std::vector<uint8_t> bytes(good.begin(), good.begin() + long(Get32(good, FieldsAt(good, 0))));
    Put32(bytes, FieldsAt(bytes, 0) + 4, uint32_t(packed.size()));
    Put32(bytes, FieldsAt(bytes, 0) + 8, uint32_t(payload.size()));
    Put32(bytes, FieldsAt(bytes, 0) + 12, uint32_t(crc32(0, payload.data(), uInt(payload.size()))));
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    WriteBytes(path, bytes);

    TASDb db(path);
    TAsphyreImages images;
    EXPECT_FALSE(images.LoadFromArchive(db)) << "opens the archive itself, then fails on the record";
    EXPECT_NE(images.LastError().find("\"broken.piece\""), std::string::npos) << images.LastError();
    TAsphyreFonts fonts;
    EXPECT_TRUE(fonts.LoadFromArchive(db)) << "an archive without fonts loads";
}
