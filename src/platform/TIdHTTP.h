#pragma once

#include <stdexcept>
#include <string>

namespace vosk {

// A failed request: connection, time-out, an HTTP status other than 2xx, or a broken reply.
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
    long ReadTimeoutSeconds = 10;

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
