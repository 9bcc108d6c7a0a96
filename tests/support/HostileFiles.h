#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A character device of our own at path, with the numbers of /dev/zero: for code that must
// never replace a device, made in a scratch folder so that no real node is at stake. Only
// root may make one; false without that right.
inline bool MakeDeviceNode(const std::filesystem::path& path)
{
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

// The player's own ids when the tests run as root: root reads and writes whatever a file's
// permissions say, so what the permissions do to a player is tried as "nobody".
inline constexpr uid_t PlayerUid = 65534;
inline constexpr gid_t PlayerGid = 65534;

// Hands path to the player (when the tests run as root; a player owns their files already).
inline void GiveToPlayer(const std::filesystem::path& path)
{
    if (::geteuid() == 0 && ::chown(path.c_str(), PlayerUid, PlayerGid) != 0)
        std::perror(path.c_str());
}

enum class PlayerRun { Ran, Skipped };

// Runs fn in a child process as a player who is not root: as "nobody" when the tests run as
// root, else as the user running them. fn returns what went wrong (empty when nothing did),
// which lands in problems. Skipped when the child cannot become the player or cannot enter
// the working folder.
inline PlayerRun RunAsPlayer(const std::function<std::string()>& fn, std::string& problems)
{
    problems.clear();
    int ends[2];
    if (::pipe(ends) != 0)
        return PlayerRun::Skipped;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(PlayerGid) != 0 || ::setuid(PlayerUid) != 0))
            ::_exit(77);
        if (::access(".", R_OK | X_OK) != 0)
            ::_exit(77);
        const std::string result = fn();
        std::fflush(stderr);
        const bool written = ::write(ends[1], result.data(), result.size()) == ssize_t(result.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return PlayerRun::Skipped;
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        problems.append(buffer, size_t(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        return PlayerRun::Skipped;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        problems += "the player's process ended with status " + std::to_string(status);
    return PlayerRun::Ran;
}
