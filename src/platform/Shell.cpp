#include "platform/Shell.h"

#include <SDL.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

#include "platform/Diagnostics.h"
#include "platform/FileRead.h"
#include "platform/SystemMessageBox.h"

extern char** environ;

namespace vosk {

namespace {

// Results in the Windows call's terms.
constexpr int OpenedOk = 42;
constexpr int FileNotFound = 2;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.substr(begin, end - begin);
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t n = std::strlen(prefix);
    return text.size() >= n && Lower(text.substr(0, n)) == prefix;
}

bool IsWebAddress(const std::string& target)
{
    return StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://");
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Several mail clients take a file from the mail form's fields and attach it ("attach",
// "attachment") or paste it into the body ("insert"): a link file must not be able to send
// one of the user's files away. The field names are compared as the client reads them:
// percent-decoded, in any case, whichever separator the client splits on, and even where a
// sloppy client takes a field with no "?" before it.
bool CarriesAFile(const std::string& mailto)
{
    // The address is everything up to the first separator; every piece after it may be
    // read as a field.
    const size_t first = mailto.find_first_of("&;?");
    if (first == std::string::npos)
        return false;
    size_t begin = first + 1;
    while (begin <= mailto.size()) {
        size_t end = mailto.find_first_of("&;?", begin);
        if (end == std::string::npos)
            end = mailto.size();
        const std::string field = mailto.substr(begin, end - begin);
        const std::string name = Lower(Trim(PercentDecoded(field.substr(0, field.find('=')))));
        if (name.starts_with("attach") || name == "insert")
            return true;
        begin = end + 1;
    }
    return false;
}

// A link file may only send the user to a web page or a mail form, never run something.
bool IsAllowedLinkAddress(const std::string& url)
{
    for (unsigned char c : url) {
        if (c < 32 || c == 127)
            return false;
    }
    if (StartsWithNoCase(url, "mailto:"))
        return !CarriesAFile(url);
    return IsWebAddress(url);
}

bool IsUrlFileName(const std::string& path)
{
    return path.size() >= 4 && Lower(path.substr(path.size() - 4)) == ".url";
}

// Detached: an intermediate child starts the opener in its own session and exits at once,
// so the opener is never our child and leaves no zombie. Its exit status tells whether the
// opener could be started.
bool SpawnDetached(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    pid_t middle = fork();
    if (middle < 0) {
        posix_spawnattr_destroy(&attributes);
        return false;
    }
    if (middle == 0) {
        pid_t opener = 0;
        int failed = posix_spawnp(&opener, args[0], nullptr, &attributes, args.data(), environ);
        _exit(failed ? 127 : 0);
    }
    posix_spawnattr_destroy(&attributes);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

SpawnFunction g_spawn = nullptr;

bool Spawn(const std::vector<std::string>& argv)
{
    return g_spawn ? g_spawn(argv) : SpawnDetached(argv);
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string g_localClipboard;
InGameMessageBox g_inGameBox;

bool Headless()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        return current && (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0);
    }
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

// The game's strings are 8-bit (Latin-1); SDL speaks UTF-8.
std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

std::string Utf8ToLatin1(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out += '?';
            ++i;
            continue;
        }
        unsigned code = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::optional<std::string> ParseUrlFileText(const std::string& text)
{
    // Editors that save UTF-8 often put a byte-order mark first; it is no part of the text.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            inSection = close != std::string::npos
                && Lower(Trim(line.substr(1, close - 1))) == "internetshortcut";
            continue;
        }
        if (!inSection)
            continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        if (Lower(Trim(line.substr(0, equals))) != "url")
            continue;
        std::string value = Trim(line.substr(equals + 1));
        if (value.empty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::optional<std::string> ReadUrlFile(const std::string& path)
{
    std::string text;
    std::string error;
    const FileReadResult read = ReadFileLimited(path, FileLimits::SettingsFile, text, &error);
    if (read != FileReadResult::Ok) {
        if (read != FileReadResult::Missing)
            ReportProblem("link file not opened: %s", error.c_str());
        return std::nullopt;
    }
    return ParseUrlFileText(text);
}

std::vector<std::string> OpenCommandFor(const std::string& target)
{
    // A file name starting with "-" would be read as an option by the opener.
    if (!target.empty() && target[0] == '-')
        return { "xdg-open", "./" + target };
    return { "xdg-open", target };
}

void SetSpawnFunction(SpawnFunction spawn) { g_spawn = spawn; }

int ShellExecuteA(void*, const char* verb, const char* file, const char*, const char*, int)
{
    if (verb && *verb && Lower(verb) != "open")
        return NoAssociation;
    if (!file || !*file)
        return FileNotFound;
    const std::string target = file;
    if (IsWebAddress(target))
        return Spawn(OpenCommandFor(target)) ? OpenedOk : NoAssociation;
    if (!FileExists(target))
        return FileNotFound;
    if (IsUrlFileName(target)) {
        std::optional<std::string> url = ReadUrlFile(target);
        if (!url)
            return NoAssociation;
        if (!IsAllowedLinkAddress(*url)) {
            ReportProblem("link file %s names an address that is not opened: %s",
                target.c_str(), url->c_str());
            return AccessDenied;
        }
        return Spawn(OpenCommandFor(*url)) ? OpenedOk : NoAssociation;
    }
    return Spawn(OpenCommandFor(target)) ? OpenedOk : NoAssociation;
}

std::string GetClipboardText()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return g_localClipboard;
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string result = Utf8ToLatin1(text);
    SDL_free(text);
    return result;
}

void SetClipboardText(const std::string& text)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        g_localClipboard = text;
        return;
    }
    SDL_SetClipboardText(Latin1ToUtf8(text).c_str());
}

void SetInGameMessageBox(InGameMessageBox box)
{
    g_inGameBox = std::move(box);
}

void ShowMessage(const std::string& title, const std::string& text)
{
    if (g_inGameBox && g_inGameBox(title, text))
        return;
    if (!Headless() && ShowSystemMessageBox(Latin1ToUtf8(title), Latin1ToUtf8(text)))
        return;
    ReportProblem("%s: %s", title.c_str(), text.c_str());
}

} // namespace vosk
