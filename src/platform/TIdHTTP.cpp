#include "platform/TIdHTTP.h"

#include <curl/curl.h>

#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

namespace vosk {

namespace {

// Pairs libcurl's global set-up with its clean-up; the function-local static in EnsureCurl runs
// the set-up once, at the first request, and the clean-up at program exit.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void EnsureCurl()
{
    static CurlGlobal global;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The portal's replies are a line or two; anything beyond this is not a reply of the portal.
constexpr size_t MaxReplyBytes = 1 << 20;

struct Reply {
    std::string Body;
    bool TooLarge = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
    // The check comes before the append, so Body never grows past MaxReplyBytes. TooLarge records
    // why the transfer stopped, since libcurl itself only reports a write error.
    auto reply = static_cast<Reply*>(user);
    if (reply->Body.size() + size * count > MaxReplyBytes) {
        reply->TooLarge = true;
        return 0; // aborts the transfer
    }
    reply->Body.append(data, size * count);
    return size * count;
}

// What the progress callback needs: the wait hook, and what it threw.
struct Waiting {
    const std::function<bool()>* Hook = nullptr;
    bool Failed = false;
    std::string Failure;
};

// Called from inside libcurl's C frames, which no exception may cross: a hook that throws
// gives the request up, and Get reports why once libcurl has returned.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto waiting = static_cast<Waiting*>(user);
    if (waiting->Failed)
        return 1;
    try {
        return (*waiting->Hook && (*waiting->Hook)()) ? 1 : 0; // non-zero aborts the transfer
    } catch (const std::exception& e) {
        waiting->Failure = e.what();
    } catch (...) {
        waiting->Failure = "unknown exception";
    }
    waiting->Failed = true;
    return 1;
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters that may stand in a URL as they are: the unreserved ones and the delimiters.
bool KeepsAsIs(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also matches the terminating zero of its string, so a NUL byte has to be ruled out
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr && c != '\0';
}

// The detail buffer stays empty when libcurl has nothing to add; the general text then stands
// alone.
std::string Describe(CURLcode code, const char* detail)
{
    std::string text = curl_easy_strerror(code);
    if (detail && *detail) {
        text += ": ";
        text += detail;
    }
    return text;
}

} // namespace

std::string TIdHTTP::EncodeUrl(const std::string& url)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        // Unsigned, so that bytes above 127 give table indexes 0 to 15 below: the UTF-8 bytes C3
        // A9 become %C3%A9.
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (KeepsAsIs(c)) {
            out += static_cast<char>(c);
        } else if (c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2])) {
            // Only the percent sign is copied here; its two hex digits pass through KeepsAsIs in
            // the next rounds. Thus "a%20b" stays as it is, while "5% x" becomes "5%25%20x".
            out += '%'; // already an escape
        } else {
            out += '%';
            out += Digits[c >> 4];
            out += Digits[c & 15];
        }
    }
    return out;
}

std::string TIdHTTP::Get(const std::string& url)
{
    EnsureCurl();
    m_lastStatus = 0;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        throw EIdHTTPError("HTTP: cannot create a request");

    const std::string target = ForceEncodeParams ? EncodeUrl(url) : url;
    Reply reply;
    char errorText[CURL_ERROR_SIZE] = {};

    std::unique_ptr<curl_slist, ListDeleter> headers;
    auto addHeader = [&headers](const std::string& line) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown)
            throw EIdHTTPError("HTTP: out of memory");
        (void)headers.release(); // the list grew in place or was created
        headers.reset(grown);
    };
    if (!ContentType.empty())
        addHeader("Content-Type: " + ContentType);
    if (!Accept.empty())
        addHeader("Accept: " + Accept);

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, target.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_USERAGENT, UserAgent.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    // A silent server must not hold the game: time-outs on connecting and on reading.
    if (ConnectTimeoutSeconds > 0)
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    if (ReadTimeoutSeconds > 0) {
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, ReadTimeoutSeconds);
    }
    // A server that sends a byte now and then passes the low-speed check for ever.
    if (TotalTimeoutSeconds > 0)
        curl_easy_setopt(h, CURLOPT_TIMEOUT, TotalTimeoutSeconds);
    // The request holds the window's thread: the wait hook keeps the window answering.
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    Waiting waiting;
    waiting.Hook = &OnWait;
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &waiting);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    if (AllowCookies) {
        curl_easy_setopt(h, CURLOPT_COOKIEFILE, ""); // cookie engine on, in memory only
        size_t start = 0;
        while (start < m_cookies.size()) {
            size_t end = m_cookies.find('\n', start);
            if (end == std::string::npos)
                end = m_cookies.size();
            std::string line = m_cookies.substr(start, end - start);
            if (!line.empty())
                curl_easy_setopt(h, CURLOPT_COOKIELIST, line.c_str());
            start = end + 1;
        }
    }

    CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    m_lastStatus = static_cast<int>(status);

    if (AllowCookies) {
        curl_slist* cookies = nullptr;
        if (curl_easy_getinfo(h, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
            std::unique_ptr<curl_slist, ListDeleter> owned(cookies);
            std::string kept;
            for (curl_slist* item = cookies; item; item = item->next) {
                kept += item->data;
                kept += '\n';
            }
            m_cookies = std::move(kept);
        }
    }

    if (reply.TooLarge)
        throw EIdHTTPError("HTTP: reply larger than " + std::to_string(MaxReplyBytes) + " bytes", m_lastStatus);
    if (code == CURLE_ABORTED_BY_CALLBACK && waiting.Failed)
        throw EIdHTTPError("HTTP: request given up: the wait hook failed (" + waiting.Failure + ")", m_lastStatus);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        throw EIdHTTPError("HTTP: request given up", m_lastStatus);
    if (code == CURLE_OPERATION_TIMEDOUT)
        throw EIdHTTPError("HTTP: request timed out (" + Describe(code, errorText) + ")", m_lastStatus);
    if (code == CURLE_PARTIAL_FILE)
        throw EIdHTTPError("HTTP: reply cut short (" + Describe(code, errorText) + ")", m_lastStatus);
    if (code != CURLE_OK)
        throw EIdHTTPError("HTTP: " + Describe(code, errorText), m_lastStatus);
    if (status < 200 || status > 299)
        throw EIdHTTPError("HTTP: server replied with status " + std::to_string(status), m_lastStatus);
    return std::move(reply.Body);
}

} // namespace vosk
