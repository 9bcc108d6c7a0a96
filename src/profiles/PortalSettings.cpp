#include "profiles/PortalSettings.h"

#include <fstream>
#include <sstream>

namespace vosk {

TPortalSettings& PortalSettings()
{
    static TPortalSettings settings;
    return settings;
}

namespace {

// A host name, optionally with a port: nothing that could change the request's shape.
bool ValidHost(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (unsigned char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '.' || c == '-' || c == ':';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool ParsePortalSettings(const std::string& text, TPortalSettings& settings)
{
    TPortalSettings parsed = settings;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (name == "host") {
            if (!ValidHost(value))
                return false;
            parsed.Host = value;
        } else if (name == "key") {
            if (value.size() != 1 || value[0] < 33 || value[0] > 126 || value[0] == '|')
                return false;
            parsed.Key = value[0];
        }
    }
    settings = parsed;
    return true;
}

void LoadPortalSettings()
{
    if (PortalSettings().Pinned)
        return;
    std::ifstream in("Portal.cfg", std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    ParsePortalSettings(text.str(), PortalSettings());
}

void PinPortalHost(const std::string& host)
{
    PortalSettings().Host = host;
    PortalSettings().Pinned = true;
}

} // namespace vosk
