/*
 * Checks a size-limited file read from both sides: a regular file must come back byte for byte,
 * line endings included. A missing path, a non-regular one or a file over the limit must give its
 * own result code, an empty buffer and an error naming the path and the reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.h"
#include "platform/FileRead.h"

using namespace vosk;

TEST(FileRead, ReadsARegularFileWhole)
{
    TempDir dir("fileread-regular");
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
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", "zero"), 0);
    // One byte over the limit of 100 passed below, so the smallest excess must already be refused.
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
        // Filled beforehand, so the emptiness check shows that a refused read clears the caller's
        // buffer.
        std::vector<uint8_t> bytes { 1, 2, 3 };
        std::string error;
        EXPECT_EQ(ReadFileLimited(c.path, 100, bytes, &error), c.expected);
        EXPECT_TRUE(bytes.empty());
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Only big.bin is a regular file; it is refused for its size alone.
        EXPECT_EQ(IsRegularFile(c.path), c.expected == FileReadResult::TooLarge);
    }
}
