#pragma once

#include <filesystem>
#include <string>

namespace vosk {

// A private working directory that links every entry of the game directory but the settings
// file, so that a run starts from the first-run defaults and what it writes (Config.cfg) never
// reaches the game directory or another run going on at the same time. Removed with the object.
class TSandbox {
public:
    TSandbox() = default;
    TSandbox(const TSandbox&) = delete;
    TSandbox& operator=(const TSandbox&) = delete;
    ~TSandbox();

    bool Create(const std::filesystem::path& gameDir, std::string& error);
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace vosk
