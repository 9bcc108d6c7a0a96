#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/EventPump.h"

namespace vosk {

// A failed request: connection, time-out, given up by OnWait, an HTTP status other than 2xx, or a broken reply.
class EIdHTTPError : public std::runtime_error {
public:
    EIdHTTPError(const std::string& message, int status = 0)
        : std::runtime_error(message), StatusCode(status) { }
    int StatusCode;
};

// A blocking HTTP client over libcurl.
class TIdHTTP {
public:
    std::string ContentType = "text/html";
    std::string Accept = "text/html, */*";
    std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    bool AllowCookies = true;
    bool ForceEncodeParams = true; // percent-encodes characters of the query that need it
    long ConnectTimeoutSeconds = 10;
    long ReadTimeoutSeconds = 10;  // longest time with no byte received
    long TotalTimeoutSeconds = 15; // a whole request, so a server that drips its reply cannot hold the game
    // Called over and over while a request runs (at least once a second); returning true gives
    // the request up, and so does a hook that throws (Get then throws EIdHTTPError with its
    // reason). By default it keeps the window alive and gives up on a desktop quit.
    std::function<bool()> OnWait = PumpEventsWhileBlocked;

    // GETs the URL and returns the reply body as text; throws EIdHTTPError on any failure.
    std::string Get(const std::string& url);
    int LastStatus() const { return m_lastStatus; }

    // Percent-encodes the characters of a URL that may not stand in one, keeping its structure.
    static std::string EncodeUrl(const std::string& url);

private:
    int m_lastStatus = 0;
    std::string m_cookies;
};

} // namespace vosk
