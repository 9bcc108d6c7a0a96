#pragma once

#include <string>

namespace vosk {

// Where the online scores go. The defaults stand unless the optional plain-text file
// "Portal.cfg" in the working directory sets them, one "name=value" per line:
//   host=<host name[:port]>   the portal's web server
//   key=<one character>       the fixed character the portal expects in a score query
//                             (printable, neither a blank nor "|")
// Unknown lines are ignored. Nothing here is ever logged.
struct TPortalSettings {
    std::string Host = "portal.voskadrift.example";
    char Key = 'V';
    // Set by test drivers: the file is then not read and the host stays as they put it.
    bool Pinned = false;
};

// The one instance, made on first use (so drivers may pin it before start-up).
TPortalSettings& PortalSettings();

// Applies the lines of a "Portal.cfg" text to the settings; returns false (changing
// nothing) for an invalid host (letters, digits, ".", "-", ":" only) or key.
bool ParsePortalSettings(const std::string& text, TPortalSettings& settings);
// Reads "Portal.cfg" into PortalSettings() when it exists and the settings are not pinned.
void LoadPortalSettings();
// Keeps the portal at this host for the rest of the run.
void PinPortalHost(const std::string& host);

} // namespace vosk
