#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "profiles/ProfileState.h"

namespace vosk::test {

// A fresh working directory under the test area for the test's life; the process id keeps
// parallel runs apart.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : m_path(std::filesystem::path(VOSK_TEST_TMP) / (name + "-" + std::to_string(getpid())))
        , m_previous(std::filesystem::current_path())
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
    }
    ~ScratchDir()
    {
        std::error_code error;
        std::filesystem::current_path(m_previous, error);
        std::filesystem::remove_all(m_path, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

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
