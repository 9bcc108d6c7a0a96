/*
 * Keeps the portal's host, key and time-out in one shared instance and overwrites them from an
 * optional text file. The text is parsed line by line into a copy, which replaces the settings
 * only when every line has been accepted. Pinning sets the host and makes later loads return at
 * once, so it has to come before the load to keep the file out.
 */
#include "profiles/PortalSettings.h"

#include <charconv>
#include <sstream>

#include "platform/Diagnostics.h"
#include "platform/FileRead.h"

namespace vosk {

TPortalSettings& PortalSettings()
{
    static TPortalSettings settings;
    return settings;
}

namespace {

constexpr const char* PortalFileName = "Portal.cfg";
constexpr long MaxTimeoutSeconds = 300;

constexpr size_t MaxHostLength = 253;

// A host name, optionally with a port: nothing that could change the request's shape. Returns
// the rule the host breaks, or nullptr when it is a usable host.
const char* HostProblem(const std::string& host)
{
    if (host.empty())
        return "the host is empty";
    if (host.size() > MaxHostLength)
        return "the host is longer than 253 characters";
    // Unsigned, so bytes of 128 and above fail every range. Slashes, blanks, "@" and control
    // characters are refused as well, since the host becomes part of a request's address.
    for (unsigned char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '.' || c == '-' || c == ':';
        if (!ok)
            return "the host may hold only letters, digits, \".\", \"-\" and \":\"";
    }
    return nullptr;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// "value   # note" reads as "value". A "#" right after the "=" is a value (the key may be
// "#"), so a comment needs a blank in front of it.
std::string WithoutComment(const std::string& value)
{
    // Starts at 1, so a "#" in first place stays: "# # note" is cut to "# ", which the caller
    // trims to "#".
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '#' && IsBlank(value[i - 1]))
            return value.substr(0, i);
    }
    return value;
}

} // namespace

bool ParsePortalSettings(const std::string& text, TPortalSettings& settings, std::string* error)
{
    // Starts from the present settings, so names the text does not mention keep their values. If a
    // name comes twice, the later line wins.
    TPortalSettings parsed = settings;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Names the line and the broken rule but never quotes the value, so neither host nor key
    // reaches the error text.
    auto refuse = [&](const char* why) {
        if (error)
            *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline strips only the line feed; a file with CR LF line ends would otherwise leave a
        // carriage return in the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        // Split at the first "=", so "key==" sets the key to "=".
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = Trimmed(line.substr(0, eq));
        // The inner trim brings the value's first character to index 0, where WithoutComment keeps
        // a "#"; the outer one drops the blanks left in front of a removed comment.
        const std::string value = Trimmed(WithoutComment(Trimmed(line.substr(eq + 1))));
        if (name == "host") {
            if (const char* problem = HostProblem(value))
                return refuse(problem);
            parsed.Host = value;
        } else if (name == "key") {
            // Bytes above 126 are refused whether char is signed or not: they read as negative or
            // as more than 126.
            if (value.size() != 1 || value[0] < 33 || value[0] > 126 || value[0] == '|')
                return refuse("the key must be one printable character, not a blank or \"|\"");
            parsed.Key = value[0];
        } else if (name == "timeout") {
            long seconds = 0;
            const char* end = value.data() + value.size();
            const auto [ptr, ec] = std::from_chars(value.data(), end, seconds);
            // The whole value must be a number: "15s" stops before the end, and a figure too large
            // for long sets ec. 0 and 301 parse but fall outside the range.
            if (value.empty() || ec != std::errc() || ptr != end || seconds < 1 || seconds > MaxTimeoutSeconds)
                return refuse("the timeout must be a whole number of seconds from 1 to 300");
            parsed.TimeoutSeconds = seconds;
        }
    }
    settings = parsed;
    return true;
}

void LoadPortalSettings()
{
    if (PortalSettings().Pinned)
        return;
    std::string text;
    std::string why;
    const FileReadResult read = ReadFileLimited(PortalFileName, FileLimits::SettingsFile, text, &why);
    // The file is optional, so its absence is not reported.
    if (read == FileReadResult::Missing)
        return;
    if (read != FileReadResult::Ok) {
        ReportProblem("%s; the built-in portal settings stay", why.c_str());
        return;
    }
    if (!ParsePortalSettings(text, PortalSettings(), &why))
        ReportProblem("%s ignored, %s; the built-in portal settings stay", PortalFileName,
            why.c_str());
}

void PinPortalHost(const std::string& host)
{
    // Only the host is replaced; key and time-out keep the values they have at this point.
    PortalSettings().Host = host;
    PortalSettings().Pinned = true;
}

} // namespace vosk
