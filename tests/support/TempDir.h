#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// A fresh directory under the test area, entered for the test's life and removed after.
// The process id keeps tests run in parallel apart. Shared by the test areas.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : m_path(std::filesystem::path(VOSK_TEST_TMP) / (name + "-" + std::to_string(getpid())))
        , m_previous(std::filesystem::current_path())
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
    }
    ~TempDir()
    {
        std::error_code error;
        std::filesystem::current_path(m_previous, error);
        std::filesystem::remove_all(m_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};
