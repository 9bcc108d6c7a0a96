#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vosk {

// Every file the game reads goes through here. Only regular files are read (a directory, a
// FIFO or a device such as /dev/zero is refused before a byte is read, so nothing blocks or
// grows without end), and each read is capped at a size that fits the file's kind.
enum class FileReadResult {
    Ok,
    Missing,    // no such file
    NotRegular, // a directory, FIFO, socket or device
    TooLarge,   // larger than the cap for its kind
    Failed,     // could not be opened or read (permissions, I/O error)
};

// Reads the whole of path into out, at most maxBytes. On failure out is left empty and error
// (when given) holds a sentence that names the file and the reason.
FileReadResult ReadFileLimited(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
    std::string* error = nullptr);
FileReadResult ReadFileLimited(const std::string& path, size_t maxBytes, std::string& out,
    std::string* error = nullptr);

// The reason of an error sentence from ReadFileLimited without its leading path, for callers
// that name the file in their own words.
std::string FileReadReason(const std::string& error, const std::string& path);

// True when path names a regular file (after following links). For the few readers that must
// hand a path to a library rather than bytes.
bool IsRegularFile(const std::string& path);

// The caps the game uses, by kind of file.
namespace FileLimits {
inline constexpr size_t SettingsFile = 64 * 1024;   // Config.cfg, Portal.cfg, config.ini, .url
inline constexpr size_t TextFile = 1024 * 1024;     // story text, the UI file
inline constexpr size_t SoundFile = 16 * 1024 * 1024; // effects and music modules
inline constexpr size_t PictureFile = 64 * 1024 * 1024;
inline constexpr size_t ArchiveFile = 1024u * 1024 * 1024;
} // namespace FileLimits

} // namespace vosk
