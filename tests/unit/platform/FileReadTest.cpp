/*
 * Exercises the size-limited file readers against real files, a folder, a pipe and a device link
 * made in a temporary folder. Both whole-file and line reading are checked for their result code,
 * for what is left in the output and for the error text of a refusal.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.h"
#include "platform/FileRead.h"

using namespace vosk;

TEST(FileRead, ReadsARegularFileWhole)
{
    TempDir dir("fileread-regular");
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before the read. CR LF must come back untouched here, unlike in ReadLinesLimited.
    std::ofstream("a.txt", std::ios::binary) << "line one\r\nline two\r\n";
    std::string text;
    ASSERT_EQ(ReadFileLimited("a.txt", 100, text), FileReadResult::Ok);
    EXPECT_EQ(text, "line one\r\nline two\r\n");
    EXPECT_TRUE(IsRegularFile("a.txt"));
}

TEST(FileRead, RefusesWhatIsNotARegularFileOrTooLarge)
{
    TempDir dir("fileread-refused");
    ::mkdir("folder", 0755);
    // Opening a pipe for reading normally waits for a writer, and none exists here.
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", "zero"), 0);
    // One byte over the limit of 100 used below.
    std::ofstream("big.bin", std::ios::binary) << std::string(101, 'x');

    struct Case {
        const char* path;
        FileReadResult expected;
        const char* reason;
    };
    const Case cases[] = {
        { "missing.txt", FileReadResult::Missing, "no such file" },
        { "folder", FileReadResult::NotRegular, "is a folder" },
        { "pipe", FileReadResult::NotRegular, "not a regular file" }, // must not block
        { "zero", FileReadResult::NotRegular, "not a regular file" }, // must not grow without end
        { "big.bin", FileReadResult::TooLarge, "too large" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts filled, so the check for empty proves that a refused read clears old contents.
        std::vector<uint8_t> bytes { 1, 2, 3 };
        std::string error;
        EXPECT_EQ(ReadFileLimited(c.path, 100, bytes, &error), c.expected);
        EXPECT_TRUE(bytes.empty());
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // IsRegularFile judges the kind of file, not its size, so the oversized file still passes.
        EXPECT_EQ(IsRegularFile(c.path), c.expected == FileReadResult::TooLarge);
    }
}

// A text file of short lines read with each line cut: one over-long line costs only its first
// bytes, and only a file whose cut lines are still too many is refused.
TEST(FileRead, ReadsLinesEachCutToItsLimit)
{
    TempDir dir("fileread-lines");
    // At most 1000 bytes scanned, 4 kept per line, 20 in total.
    const TLineLimits limits { 1000, 4, 20 };
    struct Case {
        const char* what;
        std::string text;
        FileReadResult expected;
        std::vector<std::string> lines;
    };
    // Eleven one-letter lines keep 11 letters, under 20, yet are refused, so a line costs more
    // than its letters; one extra each makes 22. The 900-byte line costs only its first 4. A CR
    // inside a line is kept and counts towards the 4.
    const Case cases[] = {
        { "CR LF and LF", "ab\r\ncd\nef", FileReadResult::Ok, { "ab", "cd", "ef" } },
        { "a last line end", "ab\r\n", FileReadResult::Ok, { "ab" } },
        { "empty lines", "\r\n\n", FileReadResult::Ok, { "", "" } },
        { "nothing", "", FileReadResult::Ok, {} },
        { "over-long lines cut", std::string(900, 'x') + "\r\nabcd\r\n", FileReadResult::Ok, { "xxxx", "abcd" } },
        { "a CR in what is kept of a cut line", "ab\rcdef\r\n", FileReadResult::Ok, { "ab\rc" } },
        { "too many lines once cut", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\n", FileReadResult::TooLarge, {} },
        { "larger than the scan", std::string(1001, 'x'), FileReadResult::TooLarge, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("lines.txt", std::ios::binary | std::ios::trunc) << c.text;
        // The old entry must vanish in all cases, including the empty file and the refusals.
        std::vector<std::string> lines { "old" };
        std::string error;
        EXPECT_EQ(ReadLinesLimited("lines.txt", limits, lines, &error), c.expected) << error;
        EXPECT_EQ(lines, c.lines);
        if (c.expected != FileReadResult::Ok) {
            EXPECT_NE(error.find("lines.txt: is too large"), std::string::npos) << error;
        }
    }
}
