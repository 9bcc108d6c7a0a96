#include "profiles/TConfigFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Diagnostics.h"
#include "platform/FileRead.h"

namespace vosk {

namespace {

// No line the game writes is longer than 40 characters: a line is cut well past that, and a
// file whose lines, so cut, still come to more than a settings file holds is refused.
constexpr TLineLimits ConfigLineLimits { FileLimits::SettingsScan, 128, FileLimits::SettingsFile };

// Closes a descriptor on every path out.
class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : m_fd(fd) { }
    ~TDescriptor() { Close(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return m_fd; }
    // The result of close(2), which is where some file systems report a failed write.
    bool Close()
    {
        if (m_fd < 0)
            return true;
        const bool ok = ::close(m_fd) == 0;
        m_fd = -1;
        return ok;
    }

private:
    int m_fd;
};

std::string Reason(int error) { return std::strerror(error); }

// The file a link finally points to, so that a save replaces the target and keeps the link.
// A chain of more than 40 links is left at the last one, which the save then refuses.
std::string ResolveLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        std::vector<char> target(size_t(PATH_MAX) + 1);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
        if (n <= 0)
            break;
        std::string next(target.data(), size_t(n));
        if (next[0] != '/') {
            const size_t slash = path.rfind('/');
            if (slash != std::string::npos)
                next = path.substr(0, slash + 1) + next;
        }
        path = next;
    }
    return path;
}

// A name in the folder of path.
std::string Beside(const std::string& path, const std::string& name)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path as the player can find it: relative paths are taken from the working directory.
std::string Shown(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

void ReportNotSaved(const std::string& shown, const std::string& why)
{
    ReportProblem("cannot save the settings to %s: %s", shown.c_str(), why.c_str());
}

constexpr size_t SaveNameRandom = 6;
constexpr char SaveNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsSaveName(const std::string& name, const std::string& base)
{
    const std::string prefix = base + TConfigFile::SaveSuffix;
    if (name.size() != prefix.size() + SaveNameRandom || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] == '\0' || !std::strchr(SaveNameLetters, name[i]))
            return false;
    }
    return true;
}

// Makes a new file beside target that no other file had the name of, as mkstemp does, but
// with the umask's permissions and a name the start-up knows as the game's own. The save
// holds a lock on it until it is done, so that another game's start-up leaves it alone.
int CreateSaveFile(const std::string& target, std::string& path)
{
    static std::random_device device;
    std::uniform_int_distribution<size_t> letter(0, sizeof SaveNameLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = BaseOf(target) + TConfigFile::SaveSuffix;
        for (size_t i = 0; i < SaveNameRandom; ++i)
            name += SaveNameLetters[letter(device)];
        path = Beside(target, name);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Renames from to a name no file has: never over another file.
bool MoveAside(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system without the flag: a second name, then the first one taken away.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// For a file in a folder the game may not write: the file itself rewritten, then cut to the
// new length, so that it is never empty on the way.
bool WriteInPlace(const std::string& target, const std::string& shown, const std::string& text)
{
    TDescriptor fd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) {
        ReportNotSaved(shown, "cannot open the file: " + Reason(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ReportNotSaved(shown, "it is not a regular file, so nothing is saved");
        return false;
    }
    if (!WriteAll(fd.Get(), text) || ::ftruncate(fd.Get(), off_t(text.size())) != 0 || ::fsync(fd.Get()) != 0
        || !fd.Close()) {
        ReportNotSaved(shown, "cannot write the file: " + Reason(errno));
        return false;
    }
    return true;
}

// Puts the text in a new file beside target and renames it over target; `old` is the file
// being replaced, when there is one, whose permissions and owner the new one takes. The
// result tells the caller to write in place instead when the folder takes no new file or the
// owner cannot be kept.
enum class TReplaceResult { Saved, Failed, WriteInPlace };

TReplaceResult Replace(const std::string& target, const std::string& shown, const std::string& text,
    const struct stat* old)
{
    std::string temp;
    TDescriptor fd(CreateSaveFile(target, temp));
    if (fd.Get() < 0) {
        if (old && (errno == EACCES || errno == EPERM))
            return TReplaceResult::WriteInPlace;
        ReportNotSaved(shown, "cannot make a new file in " + Shown(FolderOf(target)) + ": " + Reason(errno));
        return TReplaceResult::Failed;
    }
    auto fail = [&](const std::string& step) {
        const int error = errno;
        fd.Close();
        ::unlink(temp.c_str());
        ReportNotSaved(shown, step + " " + Shown(temp) + ": " + Reason(error));
        return TReplaceResult::Failed;
    };
    if (old) {
        struct stat made {};
        if (::fchmod(fd.Get(), old->st_mode & 07777) != 0 || ::fstat(fd.Get(), &made) != 0)
            return fail("cannot set the permissions of");
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid)
            && ::fchown(fd.Get(), old->st_uid, old->st_gid) != 0) {
            // Replaced, the file would change hands: the player's own copy stays theirs.
            fd.Close();
            ::unlink(temp.c_str());
            return TReplaceResult::WriteInPlace;
        }
    }
    // On the disk before the rename, so that a power cut leaves the old file or the new one,
    // never an empty one. The lock goes with the descriptor, once the file is in place.
    if (!WriteAll(fd.Get(), text) || ::fsync(fd.Get()) != 0)
        return fail("cannot write");
    if (std::rename(temp.c_str(), target.c_str()) != 0)
        return fail("cannot rename");
    fd.Close();
    // The rename itself lives in the folder.
    TDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
    return TReplaceResult::Saved;
}

} // namespace

std::optional<TConfigFile::TFileIdentity> TConfigFile::IdentityOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return TFileIdentity { info.st_dev, info.st_ino, info.st_size, info.st_mtim };
}

bool TConfigFile::SameFile(const TFileIdentity& a, const TFileIdentity& b)
{
    return a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size && a.Modified.tv_sec == b.Modified.tv_sec
        && a.Modified.tv_nsec == b.Modified.tv_nsec;
}

bool TConfigFile::Read(const std::string& path, std::vector<std::string>& lines)
{
    m_refused.reset();
    std::string why;
    const FileReadResult read = ReadLinesLimited(path, ConfigLineLimits, lines, &why);
    if (read == FileReadResult::Ok)
        return true;
    if (read == FileReadResult::Missing)
        return false;
    ReportProblem("%s; the settings keep their defaults", why.c_str());
    if (read != FileReadResult::NotRegular)
        m_refused = IdentityOf(path);
    return false;
}

bool TConfigFile::KeepRefusedAside(const std::string& target, const std::string& shown)
{
    for (int n = 1; n < 100; ++n) {
        const std::string aside = target + RefusedSuffix + (n > 1 ? "-" + std::to_string(n) : "");
        if (MoveAside(target, aside)) {
            ReportProblem("%s could not be read at start-up: it is kept as %s, and the settings are saved anew",
                shown.c_str(), Shown(aside).c_str());
            m_refused.reset();
            return true;
        }
        if (errno != EEXIST) {
            ReportNotSaved(shown, "it could not be read at start-up and cannot be kept aside as " + Shown(aside) + " ("
                    + Reason(errno) + "), so it is left as it is");
            return false;
        }
    }
    ReportNotSaved(shown, "it could not be read at start-up and every name to keep it aside is taken");
    return false;
}

bool TConfigFile::Write(const std::string& path, const std::string& text)
{
    const std::string target = ResolveLinks(path);
    const std::string shown = Shown(target);
    struct stat old {};
    bool exists = ::lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        ReportNotSaved(shown, Reason(errno));
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        // A device, a FIFO or a folder is never turned into a settings file.
        ReportNotSaved(shown, S_ISLNK(old.st_mode) ? Reason(ELOOP)
                : S_ISDIR(old.st_mode)             ? "it is a folder, not a file, so nothing is saved"
                                                   : "it is not a regular file, so nothing is saved");
        return false;
    }
    if (exists && m_refused && SameFile(*m_refused, { old.st_dev, old.st_ino, old.st_size, old.st_mtim })) {
        if (!KeepRefusedAside(target, shown))
            return false;
        exists = false;
    }
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        ReportNotSaved(shown, "it is read-only (" + Reason(errno) + "), so it is left as it is");
        return false;
    }
    switch (Replace(target, shown, text, exists ? &old : nullptr)) {
    case TReplaceResult::Saved:
        return true;
    case TReplaceResult::Failed:
        return false;
    case TReplaceResult::WriteInPlace:
        return WriteInPlace(target, shown, text);
    }
    return false;
}

void TConfigFile::RemoveLeftovers(const std::string& path)
{
    std::set<std::pair<std::string, std::string>> places; // folder, name of the file
    for (const std::string& file : { path, ResolveLinks(path) })
        places.emplace(FolderOf(file), BaseOf(file));
    for (const auto& [folder, base] : places) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (!IsSaveName(name, base))
                continue;
            const std::string leftover = folder + "/" + name;
            struct stat seen {};
            if (::lstat(leftover.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode))
                continue;
            // A save still running holds its file locked.
            TDescriptor fd(::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            struct stat opened {};
            if (fd.Get() < 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.Get(), &opened) != 0)
                continue;
            if (opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino)
                ::unlink(leftover.c_str());
        }
    }
}

} // namespace vosk
