/*
 * Reads regular files under a byte cap, either whole or as lines cut to a length. The two
 * ReadFileLimited overloads share ReadInto; it and ReadLinesLimited take their bytes through a
 * TFileReader, whose Open makes the type and size checks before the first read. The caps hold even
 * when a file grows after Open: ReadInto reads no further than the size seen then, and
 * ReadLinesLimited counts what it has scanned. The error texts are built by Fail, and
 * FileReadReason depends on the form it gives them.
 */
#include "platform/FileRead.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vosk {

namespace {

FileReadResult Fail(FileReadResult result, const std::string& path, const std::string& why, std::string* error)
{
    if (error)
        *error = path + ": " + why;
    return result;
}

std::string TooLargeReason(uint64_t size, size_t maxBytes)
{
    return "is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
}

// Buffer is a byte vector or a string; the cast below lets one read serve both. An empty file
// gives an empty out and Ok, since ReadFully then has nothing to ask for.
template <typename Buffer>
FileReadResult ReadInto(const std::string& path, size_t maxBytes, Buffer& out, std::string* error)
{
    out.clear();
    TFileReader file;
    if (const FileReadResult opened = file.Open(path, maxBytes, error); opened != FileReadResult::Ok)
        return opened;
    out.resize(size_t(file.Size()));
    size_t got = 0;
    if (!file.ReadFully({ reinterpret_cast<uint8_t*>(out.data()), out.size() }, got, error)) {
        out.clear();
        return FileReadResult::Failed;
    }
    out.resize(got); // the file shrank while we read it: keep what is there
    return FileReadResult::Ok;
}

} // namespace

TFileReader::~TFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileReadResult TFileReader::Open(const std::string& path, size_t maxBytes, std::string* error)
{
    // A reader can be opened again: the earlier file is closed first, and m_fd is then overwritten
    // at once, so no descriptor is closed twice.
    if (m_fd >= 0)
        ::close(m_fd);
    m_path = path;
    m_size = 0;
    // O_NONBLOCK so that opening a FIFO with no writer returns at once; the type check below
    // then refuses it.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Fail(FileReadResult::Missing, path, "cannot open the file: no such file", error);
        return Fail(FileReadResult::Failed, path, std::string("cannot open the file: ") + std::strerror(errno), error);
    }
    // The open descriptor is examined, not the path, so the file checked is the file read even if
    // the path is replaced in between.
    struct stat info {};
    FileReadResult result = FileReadResult::Ok;
    // Built before the close below, which may change errno.
    std::string why;
    if (::fstat(m_fd, &info) != 0) {
        result = FileReadResult::Failed;
        why = std::string("cannot read the file: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result = FileReadResult::NotRegular;
        why = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
    } else if (info.st_size < 0 || uint64_t(info.st_size) > maxBytes) {
        result = FileReadResult::TooLarge;
        why = TooLargeReason(uint64_t(info.st_size), maxBytes);
    }
    if (result != FileReadResult::Ok) {
        ::close(m_fd);
        // Forgets the closed number, so that neither the destructor nor a later Open closes a
        // descriptor that has since been given to something else.
        m_fd = -1;
        return Fail(result, path, why, error);
    }
    m_size = uint64_t(info.st_size);
    return FileReadResult::Ok;
}

bool TFileReader::Read(std::span<uint8_t> out, size_t& got, std::string* error)
{
    got = 0;
    if (m_fd < 0) {
        Fail(FileReadResult::Failed, m_path, "cannot read the file: it is not open", error);
        return false;
    }
    // Repeats only when a signal interrupted the read before any byte came. A short read is
    // returned as it is. An empty out also gives 0, which looks like the end of the file, so
    // callers pass room for at least one byte.
    for (;;) {
        const ssize_t n = ::read(m_fd, out.data(), out.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Fail(FileReadResult::Failed, m_path, std::string("cannot read the file: ") + std::strerror(errno), error);
            return false;
        }
        got = size_t(n);
        return true;
    }
}

bool TFileReader::ReadFully(std::span<uint8_t> out, size_t& got, std::string* error)
{
    got = 0;
    while (got < out.size()) {
        size_t n = 0;
        if (!Read(out.subspan(got), n, error))
            return false;
        // The file ended early. Without this stop the loop would ask for the missing bytes
        // forever.
        if (n == 0)
            break;
        got += n;
    }
    return true;
}

FileReadResult ReadFileLimited(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out, std::string* error)
{
    return ReadInto(path, maxBytes, out, error);
}

FileReadResult ReadFileLimited(const std::string& path, size_t maxBytes, std::string& out, std::string* error)
{
    return ReadInto(path, maxBytes, out, error);
}

FileReadResult ReadLinesLimited(const std::string& path, const TLineLimits& limits, std::vector<std::string>& lines,
    std::string* error)
{
    lines.clear();
    TFileReader file;
    if (const FileReadResult opened = file.Open(path, limits.ScanBytes, error); opened != FileReadResult::Ok)
        return opened;

    std::vector<uint8_t> chunk(64 * 1024);
    std::string line;
    // With LineBytes 4, the line "abcdef" is kept as "abcd" while lineLength reaches 6; the
    // difference tells endLine that the line was cut.
    size_t lineLength = 0; // the whole line's, beyond what is kept of it
    size_t scanned = 0;
    size_t kept = 0;
    // Tells a last line without an LF from no line at all: "a\nb" gives two lines, "a\n" one and
    // an empty file none.
    bool open = false; // bytes read since the last line end
    auto endLine = [&] {
        // Only a line kept whole loses its CR. In a cut line the last kept byte comes from the
        // middle: "abc\rdef" cut to 4 ends in a CR that is not part of the line end.
        if (lineLength == line.size() && !line.empty() && line.back() == '\r')
            line.pop_back();
        // The extra byte stands for the line end, so a file of nothing but empty lines reaches
        // KeptBytes too.
        kept += line.size() + 1;
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before the next line is
        // gathered.
        line.clear();
        lineLength = 0;
        open = false;
    };
    auto tooMany = [&] {
        lines.clear();
        return Fail(FileReadResult::TooLarge, path,
            "is too large (its lines, each cut to " + std::to_string(limits.LineBytes) + " bytes, come to more than "
                + std::to_string(limits.KeptBytes) + " bytes)",
            error);
    };
    for (;;) {
        size_t got = 0;
        if (!file.Read(chunk, got, error)) {
            lines.clear();
            return FileReadResult::Failed;
        }
        if (got == 0)
            break;
        scanned += got;
        // The file grew while it was read: the cap still holds.
        if (scanned > limits.ScanBytes) {
            lines.clear();
            return Fail(FileReadResult::TooLarge, path, TooLargeReason(scanned, limits.ScanBytes), error);
        }
        for (size_t i = 0; i < got; ++i) {
            const char c = char(chunk[i]);
            if (c == '\n') {
                endLine();
            } else {
                open = true;
                if (line.size() < limits.LineBytes)
                    line += c;
                ++lineLength;
            }
        }
        // Tested once per chunk, with the unfinished line counted. Each byte read adds at most one
        // to this sum, so it passes KeptBytes by no more than one chunk before the reading stops.
        if (kept + line.size() > limits.KeptBytes)
            return tooMany();
    }
    if (open)
        endLine();
    // Tested again because ending the last line adds one: with KeptBytes 5, a file holding "hello"
    // without an LF passes the loop at 5 and is refused here at 6.
    return kept > limits.KeptBytes ? tooMany() : FileReadResult::Ok;
}

std::string FileReadReason(const std::string& error, const std::string& path)
{
    // The same form as Fail writes. An error that does not start with this path is returned
    // unchanged.
    const std::string prefix = path + ": ";
    return error.compare(0, prefix.size(), prefix) == 0 ? error.substr(prefix.size()) : error;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    // A failed stat, as for a missing file or a dangling link, counts as not regular.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace vosk
