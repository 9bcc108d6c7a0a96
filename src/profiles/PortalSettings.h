#pragma once

#include <string>

namespace vosk {

// Where the online scores go. The defaults stand unless the optional plain-text file
// "Portal.cfg" in the working directory sets them, one "name=value" per line:
//   host=<host name[:port]>   the portal's web server
//   key=<one character>       the fixed character the portal expects in a score query
//                             (printable, neither a blank nor "|")
//   timeout=<seconds>         the longest a request may take, 1 to 300
// Blank lines, lines starting with "#", and "#" comments after a blank following a value are
// passed over; unknown names are ignored. Nothing here is ever logged.
struct TPortalSettings {
    std::string Host = "portal.voskadrift.example";
    char Key = 'V';
    long TimeoutSeconds = 15;
    // Set by test drivers: the file is then not read and the host stays as they put it.
    bool Pinned = false;
};

// The one instance, made on first use (so drivers may pin it before start-up).
TPortalSettings& PortalSettings();

// Applies the lines of a "Portal.cfg" text to the settings; returns false (changing nothing,
// and with the line and the reason in error when given) for an invalid host (letters,
// digits, ".", "-", ":" only), key or time-out.
bool ParsePortalSettings(const std::string& text, TPortalSettings& settings, std::string* error = nullptr);
// Reads "Portal.cfg" into PortalSettings() when it exists and the settings are not pinned;
// a file that is refused is named on standard error with the reason, and changes nothing.
void LoadPortalSettings();
// Keeps the portal at this host for the rest of the run.
void PinPortalHost(const std::string& host);

} // namespace vosk
