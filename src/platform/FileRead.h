#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

// A regular file open for reading, closed when this goes: the checks every reader makes, for
// readers that look at a file's first bytes before they take in the rest.
class TFileReader {
public:
    TFileReader() = default;
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // Opens path when it is a regular file of at most maxBytes. On failure error (when given)
    // holds a sentence that names the file and the reason.
    FileReadResult Open(const std::string& path, size_t maxBytes, std::string* error = nullptr);
    // The size the file had when it was opened.
    uint64_t Size() const { return m_size; }
    // Reads the next bytes into out, as many as one read gives up to its size; got is the count
    // read (0 at the end of the file). False with error set when the read failed.
    bool Read(std::span<uint8_t> out, size_t& got, std::string* error = nullptr);
    // The same until out is full or the file ends (got is then smaller: it shrank meanwhile).
    bool ReadFully(std::span<uint8_t> out, size_t& got, std::string* error = nullptr);

private:
    int m_fd = -1;
    uint64_t m_size = 0;
    std::string m_path;
};

// Reads the whole of path into out, at most maxBytes. On failure out is left empty and error
// (when given) holds a sentence that names the file and the reason.
FileReadResult ReadFileLimited(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
    std::string* error = nullptr);
FileReadResult ReadFileLimited(const std::string& path, size_t maxBytes, std::string& out,
    std::string* error = nullptr);

// How much of a text file of short lines is read: a file of at most ScanBytes is read, each
// line cut to its first LineBytes bytes, as long as what is kept (the cut lines and their
// ends) comes to at most KeptBytes. So one over-long line costs only its first bytes.
struct TLineLimits {
    size_t ScanBytes;
    size_t LineBytes;
    size_t KeptBytes;
};

// Reads path as lines ended by LF, a CR before the LF dropped; a last line without an LF
// counts too. On failure lines is left empty and error (when given) names the file and the
// reason.
FileReadResult ReadLinesLimited(const std::string& path, const TLineLimits& limits, std::vector<std::string>& lines,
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
inline constexpr size_t SettingsScan = 16 * 1024 * 1024; // Config.cfg with over-long lines
inline constexpr size_t TextFile = 1024 * 1024;     // story text, the UI file
inline constexpr size_t SoundFile = 16 * 1024 * 1024; // effects and music modules
inline constexpr size_t PictureFile = 64 * 1024 * 1024;
inline constexpr size_t ArchiveFile = 1024u * 1024 * 1024;
} // namespace FileLimits

} // namespace vosk
