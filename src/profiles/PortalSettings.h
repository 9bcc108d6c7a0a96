#pragma once

#include <string>

namespace vosk {

// Where the online scores go. The defaults stand unless the optional plain-text file
// "Portal.cfg" in the working directory sets them, one "name=value" per line:
//   host=<host name[:port]>   the portal's web server
//   key=<one character>       the fixed character the portal expects in a score query
//                             (printable, neither a blank nor "|")
//                             (printable, not a blank and not "|")
// Unknown lines are ignored. Nothing here is ever logged.
struct TPortalSettings {
    std::string Host = "portal.voskadrift.example";
    char Key = 'V';
};

extern TPortalSettings PortalSettings;

// Applies the lines of a "Portal.cfg" text to the settings; returns false (changing
// nothing) for an empty host or a key that is not a single printable character.
bool ParsePortalSettings(const std::string& text, TPortalSettings& settings);
// Reads "Portal.cfg" into PortalSettings when it exists.
void LoadPortalSettings();

} // namespace vosk
