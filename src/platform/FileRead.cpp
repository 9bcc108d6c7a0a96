/*
 * Reads whole files through POSIX calls into a byte vector or a string. Both public readers share
 * one template, which opens the path, checks the type and size of what it opened, and only then
 * reads. Failures pass through Fail, which builds the message as path, colon and reason;
 * FileReadReason depends on that form to strip the path again.
 */
#include "platform/FileRead.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vosk {

namespace {

// Closes the descriptor on every path out of the reader.
class FileDescriptor {
public:
    // Takes ownership of fd, even a negative one from a failed open, which the destructor leaves
    // alone.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same number twice, and by then it could belong to another open file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

FileReadResult Fail(FileReadResult result, const std::string& path, const std::string& why, std::string* error)
{
    if (error)
        *error = path + ": " + why;
    return result;
}

template <typename Buffer>
FileReadResult ReadInto(const std::string& path, size_t maxBytes, Buffer& out, std::string* error)
{
    out.clear();
    // O_NONBLOCK so that opening a FIFO with no writer returns at once; the type check below
    // then refuses it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        // ENOTDIR means that an earlier part of the path is not a folder, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR)
            return Fail(FileReadResult::Missing, path, "cannot open the file: no such file", error);
        return Fail(FileReadResult::Failed, path, std::string("cannot open the file: ") + std::strerror(errno), error);
    }
    struct stat info {};
    // Asks the descriptor, not the path, so the checks hold for the file being read even if the
    // path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0)
        return Fail(FileReadResult::Failed, path, std::string("cannot read the file: ") + std::strerror(errno), error);
    if (!S_ISREG(info.st_mode))
        return Fail(FileReadResult::NotRegular, path,
            S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file", error);
    if (info.st_size < 0 || uint64_t(info.st_size) > maxBytes)
        return Fail(FileReadResult::TooLarge, path,
            "is too large (" + std::to_string(info.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")",
            error);

    out.resize(size_t(info.st_size));
    size_t done = 0;
    while (done < out.size()) {
        // A read may deliver less than asked, so each pass continues at done. Bytes appended after
        // the size was taken are not read, which keeps the cap.
        ssize_t n = ::read(fd.Get(), reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.clear();
            return Fail(FileReadResult::Failed, path, std::string("cannot read the file: ") + std::strerror(errno), error);
        }
        if (n == 0)
            break; // the file shrank while we read it: keep what is there
        done += size_t(n);
    }
    out.resize(done);
    return FileReadResult::Ok;
}

} // namespace

FileReadResult ReadFileLimited(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string* error)
{
    return ReadInto(path, maxBytes, out, error);
}

FileReadResult ReadFileLimited(const std::string& path, size_t maxBytes, std::string& out, std::string* error)
{
    return ReadInto(path, maxBytes, out, error);
}

std::string FileReadReason(const std::string& error, const std::string& path)
{
    // A sentence that does not start with this path comes back unchanged.
    const std::string prefix = path + ": ";
    return error.compare(0, prefix.size(), prefix) == 0 ? error.substr(prefix.size()) : error;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace vosk
