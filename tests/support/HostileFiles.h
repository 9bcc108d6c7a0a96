#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <sys/stat.h>

// What can stand in a game file's place when a folder is broken by hand or by mistake: a
// folder, a FIFO (reading it would wait for a writer forever), a link to /dev/zero (reading
// it never ends) and a regular file far larger than its kind allows (sparse, so it costs no
// disk). Every reader must refuse each before it reads a byte.
enum class SpecialFile { Folder, Fifo, ZeroDevice, Oversized };

struct SpecialFileCase {
    SpecialFile Kind;
    const char* Name;
    const char* Reason; // what the refusal says
};

inline constexpr SpecialFileCase SpecialFileCases[] = {
    { SpecialFile::Folder, "folder", "is a folder" },
    { SpecialFile::Fifo, "FIFO", "not a regular file" },
    { SpecialFile::ZeroDevice, "link to /dev/zero", "not a regular file" },
    { SpecialFile::Oversized, "oversized file", "too large" },
};

// Puts a special file at path, replacing whatever is there. Oversized files are one byte
// over limit.
inline bool MakeSpecialFile(const std::filesystem::path& path, SpecialFile kind, std::uintmax_t limit)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(path, error);
    switch (kind) {
    case SpecialFile::Folder:
        return fs::create_directories(path, error);
    case SpecialFile::Fifo:
        return ::mkfifo(path.c_str(), 0644) == 0;
    case SpecialFile::ZeroDevice:
        fs::create_symlink("/dev/zero", path, error);
        return !error;
    case SpecialFile::Oversized:
        std::ofstream(path, std::ios::binary).put('x');
        fs::resize_file(path, limit + 1, error);
        return !error;
    }
    return false;
}
