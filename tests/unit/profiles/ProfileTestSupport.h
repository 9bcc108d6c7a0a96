#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "TempDir.h"
#include "profiles/ProfileState.h"

namespace vosk::test {

using ScratchDir = ::TempDir;

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every profile global at its start-up default before each test and after it.
class ProfileDefaults : public ::testing::Test {
protected:
    void SetUp() override { SetProfileDefaults(); }
    void TearDown() override { SetProfileDefaults(); }
};

} // namespace vosk::test
