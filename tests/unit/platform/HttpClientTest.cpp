// The HTTP client against a one-thread server on 127.0.0.1 that answers each connection with
// a scripted reply.
#include "platform/TIdHTTP.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vosk {
namespace {

// One scripted exchange: what to send back, and whether to go silent instead.
struct Reply {
    // Sent to the client byte for byte, status line and headers included, so a script can just as
    // well hold a reply that breaks HTTP.
    std::string Bytes;
    // When true, Bytes is not sent and the connection stays open until the client closes it or the
    // server's waits run out.
    bool Silent = false;
};

// Serves the script from its own thread, one connection for each Reply and in the script's order;
// nothing is accepted after the last one. A test builds it, makes its requests through Url, then
// reads Requests.
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<Reply> replies) : m_replies(std::move(replies))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, and getsockname below reads back which one, so
        // no fixed number can clash with another process.
        address.sin_port = 0;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Listening starts before the thread does: a client that connects right after construction
        // waits in the backlog until Serve accepts it.
        listen(m_listener, 4);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        // The flag makes a running WaitReadable give up after its current slice. The join comes
        // before the close because Serve may still be polling the listener.
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }
    std::string Url(const std::string& pathAndQuery) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + pathAndQuery;
    }
    // The request heads received so far, in order.
    std::vector<std::string> Requests() const
    {
        // The server thread may be appending at this moment, so the list is copied under the lock
        // and the caller holds a snapshot.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    // Polls in slices of 50 ms, so 5000 means up to 100 slices, and m_stop is noticed between
    // them. A closed connection also counts as readable; the recv that follows then returns 0 and
    // ends the caller's loop.
    bool WaitReadable(int fd, int milliseconds)
    {
        for (int waited = 0; waited < milliseconds && !m_stop; waited += 50) {
            pollfd p { fd, POLLIN, 0 };
            if (poll(&p, 1, 50) > 0)
                return true;
        }
        return false;
    }

    // For each reply: accept, read the request head, record it, answer, close. A reply that no
    // client comes for within five seconds ends the thread, and the rest of the script with it.
    void Serve()
    {
        for (const Reply& reply : m_replies) {
            if (!WaitReadable(m_listener, 5000))
                return;
            int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            std::string head;
            char buffer[1024];
            // A head can arrive in several pieces, so the blank line is looked for in all that was
            // gathered, not in the last piece. Size and waiting time are bounded so that an odd
            // client cannot hold the thread.
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536
                && WaitReadable(client, 2000)) {
                ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                head.append(buffer, static_cast<size_t>(got));
            }
            {
                // Recorded before anything is sent: once Get has returned a reply, its request is
                // sure to be in the list.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(head);
            }
            if (reply.Silent) {
                // Hold the connection open without a word until the client gives up.
                while (WaitReadable(client, 5000)) {
                    if (recv(client, buffer, sizeof buffer, 0) <= 0)
                        break;
                }
            } else {
                // A client may hang up before it has taken the whole reply. MSG_NOSIGNAL turns
                // that into an error return; a SIGPIPE would end the whole test program.
                send(client, reply.Bytes.data(), reply.Bytes.size(), MSG_NOSIGNAL);
            }
            close(client);
        }
    }

    std::vector<Reply> m_replies;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    int m_listener = -1;
    int m_port = 0;
    // Atomic because the test's thread sets it in the destructor while the server thread reads it.
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

// Builds a complete reply whose Content-Length fits the body. Each extra header must bring its own
// CR LF, since the blank line that ends the head follows directly.
std::string Ok(const std::string& body, const std::string& extraHeaders = "")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// Finds a header by its exact name, case included. The leading CR LF ties the match to the start
// of a line, so "Type" does not match inside "Content-Type".
std::string HeaderValue(const std::string& head, const std::string& name)
{
    size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return "<none>";
    // Skips the CR LF, the name, the colon and the blank: for "Cookie" that is 6 + 4 = 10
    // characters.
    at += name.size() + 4;
    return head.substr(at, head.find("\r\n", at) - at);
}

TEST(HttpClient, GetReturnsTheBodyAndSendsTheGamesHeaders)
{
    LoopbackServer server({ Reply { Ok("OK|1|2|3|p5|6") } });
    TIdHTTP http;
    EXPECT_EQ(http.Get(server.Url("/cgi/version.pl?version&prg=VoskAdrift")), "OK|1|2|3|p5|6");
    EXPECT_EQ(http.LastStatus(), 200);
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& head = requests[0];
    EXPECT_EQ(head.substr(0, head.find("\r\n")), "GET /cgi/version.pl?version&prg=VoskAdrift HTTP/1.1");
    EXPECT_EQ(HeaderValue(head, "User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(HeaderValue(head, "Accept"), "text/html, */*");
    EXPECT_EQ(HeaderValue(head, "Content-Type"), "text/html");
}

TEST(HttpClient, StatusOtherThanSuccessThrowsWithTheStatus)
{
    // 301 is among them: a redirect reaches the caller as an error with its status, just as 404
    // does.
    for (int status : { 301, 404, 500, 503 }) {
        SCOPED_TRACE(status);
        LoopbackServer server({ Reply { "HTTP/1.1 " + std::to_string(status)
            + " Nope\r\nContent-Length: 5\r\nConnection: close\r\n\r\nerror" } });
        TIdHTTP http;
        try {
            http.Get(server.Url("/x"));
            // Reached only if Get returned normally, which would otherwise let the test pass
            // without checking the status.
            ADD_FAILURE() << "no exception";
        } catch (const EIdHTTPError& error) {
            EXPECT_EQ(error.StatusCode, status);
        }
    }
}

TEST(HttpClient, BrokenExchangesThrow)
{
    struct Case {
        const char* What;
        Reply Script;
    };
    for (const Case& c : {
             // The header promises 100 bytes and the connection closes after 10, so a body that
             // merely ends must not pass for a whole one.
             Case { "reply cut short", Reply { "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b" } },
             Case { "not HTTP at all", Reply { "garbage without a status line\r\n\r\n" } },
             Case { "closed without a word", Reply { "" } },
             Case { "far larger than any reply of the portal", Reply { Ok(std::string(3 << 20, 'x')) } },
         }) {
        SCOPED_TRACE(c.What);
        LoopbackServer server({ c.Script });
        TIdHTTP http;
        EXPECT_THROW(http.Get(server.Url("/x")), EIdHTTPError);
    }
}

TEST(HttpClient, ASilentServerTimesOut)
{
    // The server takes the request and never answers, so only the client's own limit, set to one
    // second below, can end the call.
    LoopbackServer server({ Reply { "", true } });
    TIdHTTP http;
    http.ReadTimeoutSeconds = 1;
    try {
        http.Get(server.Url("/slow"));
        ADD_FAILURE() << "no exception";
    } catch (const EIdHTTPError& error) {
        EXPECT_NE(std::string(error.what()).find("timed out"), std::string::npos) << error.what();
    }
}

// The wait hook runs inside libcurl's C frames, which an exception must not cross: a hook that
// throws gives the request up, and Get reports it as the client's own failure.
TEST(HttpClient, AWaitHookThatThrowsGivesTheRequestUp)
{
    LoopbackServer server({ Reply { "", true } });
    TIdHTTP http;
    int calls = 0;
    // Returning false lets the wait go on; the third call throws. The count must then stay at 3.
    http.OnWait = [&calls]() -> bool {
        if (++calls == 3)
            throw std::runtime_error("the window is gone");
        return false;
    };
    const auto started = std::chrono::steady_clock::now();
    try {
        http.Get(server.Url("/slow"));
        ADD_FAILURE() << "no exception";
    } catch (const EIdHTTPError& error) {
        EXPECT_NE(std::string(error.what()).find("given up"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("the window is gone"), std::string::npos) << error.what();
    }
    EXPECT_EQ(calls, 3) << "the hook is not called again once it failed";
    // Far sooner than the read time-out of ten seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(HttpClient, RefusedConnectionThrows)
{
    // The socket is bound to a port of the kernel's choice but never listens. Once it is closed, a
    // connection to that number is refused.
    int port = 0;
    {
        // A port that was just free and has nobody listening now.
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        close(s);
    }
    TIdHTTP http;
    http.ConnectTimeoutSeconds = 2;
    EXPECT_THROW(http.Get("http://127.0.0.1:" + std::to_string(port) + "/"), EIdHTTPError);
}

TEST(HttpClient, OnlyWebSchemesAreFetched)
{
    // No server is needed: the scheme alone must be enough for the refusal, even though the path
    // could name a readable file.
    TIdHTTP http;
    EXPECT_THROW(http.Get("file:///etc/hostname"), EIdHTTPError);
}

TEST(HttpClient, QueryCharactersAreEncodedOnTheWire)
{
    LoopbackServer server({ Reply { Ok("done") } });
    TIdHTTP http;
    // A valid escape such as %41 stays as it is, while the percent sign of %zz starts none and
    // becomes %25. The single byte E9 is sent as %E9.
    http.Get(server.Url("/cgi/version.pl?hs&inf=a b|c<d>\"e\"%41%zz\xE9"));
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& head = requests[0];
    EXPECT_EQ(head.substr(0, head.find("\r\n")),
        "GET /cgi/version.pl?hs&inf=a%20b%7Cc%3Cd%3E%22e%22%41%25zz%E9 HTTP/1.1");
}

TEST(HttpClient, EncodeUrlKeepsTheStructureAndEscapesTheRest)
{
    struct Case {
        std::string In, Out;
    };
    // Characters that separate the parts of an address stay, and existing escapes keep their case:
    // %2F%2f comes back unchanged, so encoding does not escape twice.
    for (const Case& c : {
             Case { "http://host/cgi/version.pl?version&prg=VoskAdrift", "http://host/cgi/version.pl?version&prg=VoskAdrift" },
             Case { "/p?name=Jo Ann", "/p?name=Jo%20Ann" },
             Case { "/p?x=100%", "/p?x=100%25" },
             Case { "/p?x=%2F%2f", "/p?x=%2F%2f" },
             Case { "/p?x={}^`\\", "/p?x=%7B%7D%5E%60%5C" },
             Case { std::string("/p?\x01\x7F\xFF"), "/p?%01%7F%FF" },
             Case { "", "" },
         }) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(TIdHTTP::EncodeUrl(c.In), c.Out);
    }
}

TEST(HttpClient, CookiesLastForTheClientsLifetime)
{
    // Each reply closes its connection, so the second request comes over a new one and the cookie
    // must be kept by the client itself.
    LoopbackServer server({ Reply { Ok("one", "Set-Cookie: session=abc123; Path=/\r\n") },
        Reply { Ok("two") } });
    {
        TIdHTTP http;
        EXPECT_EQ(http.Get(server.Url("/first")), "one");
        EXPECT_EQ(http.Get(server.Url("/second")), "two");
    }
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(HeaderValue(requests[0], "Cookie"), "<none>");
    // Only the name and value go back; the Path attribute is for the client's own use.
    EXPECT_EQ(HeaderValue(requests[1], "Cookie"), "session=abc123");
}

TEST(HttpClient, NoCookiesWhenTheyAreNotAllowed)
{
    LoopbackServer server({ Reply { Ok("one", "Set-Cookie: session=abc123; Path=/\r\n") },
        Reply { Ok("two") } });
    TIdHTTP http;
    // Set before the first request, so the cookie in the first reply is already covered by it.
    http.AllowCookies = false;
    http.Get(server.Url("/first"));
    http.Get(server.Url("/second"));
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(HeaderValue(requests[1], "Cookie"), "<none>");
}

} // namespace
} // namespace vosk
