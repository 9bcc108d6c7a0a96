/*
 * Builds a throwaway directory of symbolic links to a game directory and deletes it in the
 * destructor. One object serves one run: Create fills it, then Path names it.
 */
#include "harness/TSandbox.h"

#include <cstdlib>
#include <system_error>

namespace vosk {

bool TSandbox::Create(const std::filesystem::path& gameDir, std::string& error)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "vosk-harness-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a working directory in " + fs::temp_directory_path().string();
        return false;
    }
    // Set before linking, so the destructor also clears a directory that Create left half filled.
    m_path = pattern;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(gameDir, ec)) {
        const fs::path name = entry.path().filename();
        if (name == "Config.cfg")
            continue;
        fs::create_symlink(fs::absolute(entry.path()), m_path / name, ec);
        if (ec) {
            error = "cannot link " + entry.path().string() + ": " + ec.message();
            return false;
        }
    }
    // Reached with an error when the iterator could not open gameDir, which skips the loop.
    if (ec) {
        error = "cannot read " + gameDir.string() + ": " + ec.message();
        return false;
    }
    return true;
}

TSandbox::~TSandbox()
{
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec); // removes the links, never what they point at
}

} // namespace vosk
