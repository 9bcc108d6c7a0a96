// The portal's replies as they come off the wire: the input is served raw (status line,
// headers, body) by a server on 127.0.0.1 to a score submission. The first reply answers the
// version query, the rest (after the first two zero bytes) the score query. Whatever the
// portal sends, the submission must not crash, and a score query, when one is made, must have
// the fixed shape with nothing but code characters after "inf=".
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/TextCodec.h"
#include "platform/TIdHTTP.h"
#include "profiles/OnlineScores.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Serves one scripted raw reply per connection, one connection at a time, for the whole run.
class RawServer {
public:
    RawServer()
    {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int on = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        Require(bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(m_listen, 8) == 0);
        socklen_t length = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
        m_port = ntohs(addr.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }

    // Waits (a bounded time) until the connection of an earlier input is done, then scripts
    // the replies of this input.
    void Script(std::vector<std::string> replies)
    {
        for (int i = 0; i < 300 && m_busy; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::lock_guard lock(m_mutex);
        m_replies = std::move(replies);
        m_next = 0;
        m_targets.clear();
    }

    std::vector<std::string> Targets()
    {
        for (int i = 0; i < 300 && m_busy; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::lock_guard lock(m_mutex);
        return m_targets;
    }

private:
    void Serve()
    {
        for (;;) {
            const int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            m_busy = true;
            std::string request;
            char buffer[4096];
            for (int reads = 0; reads < 40 && request.find("\r\n\r\n") == std::string::npos; ++reads) {
                pollfd p { client, POLLIN, 0 };
                if (poll(&p, 1, 50) <= 0)
                    continue;
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, size_t(got));
            }
            std::string reply;
            {
                std::lock_guard lock(m_mutex);
                const size_t start = request.find(' ');
                const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
                m_targets.push_back(end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1));
                if (m_next < m_replies.size())
                    reply = m_replies[m_next++];
            }
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            shutdown(client, SHUT_WR);
            close(client);
            m_busy = false;
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_busy { false };
    std::mutex m_mutex;
    std::vector<std::string> m_replies;
    size_t m_next = 0;
    std::vector<std::string> m_targets;
};

RawServer& Server()
{
    static RawServer* server = new RawServer; // lives until the process ends, like its thread
    return *server;
}

bool OnlyCodeCharacters(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
        [](char c) { return c != 0 && std::strchr(vosk::TextCodec::CodeAlphabet, c) != nullptr; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vosk;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find(std::string("\0\0", 2));
    std::vector<std::string> replies { input.substr(0, cut) };
    if (cut != std::string::npos)
        replies.push_back(input.substr(cut + 2));

    RawServer& server = Server();
    server.Script(replies);
    TIdHTTP http;
    http.OnWait = nullptr;
    http.ConnectTimeoutSeconds = 2;
    http.ReadTimeoutSeconds = 2;
    http.TotalTimeoutSeconds = 2;
    const bool accepted = SendScore(http, server.Host(), 'V', "Fuzz", 1234, "Here", 1);

    const std::vector<std::string> targets = server.Targets();
    const std::string prefix = "/cgi/version.pl?hs&prg=VoskAdrift&inf=";
    Require(!targets.empty() && targets[0] == "/cgi/version.pl?version&prg=VoskAdrift");
    Require(targets.size() == (accepted ? 2u : 1u));
    if (accepted) {
        Require(targets[1].rfind(prefix, 0) == 0);
        const std::string code = targets[1].substr(prefix.size());
        Require(OnlyCodeCharacters(code));
        Require(TextCodec::Decode(code).rfind("type=0|name=Fuzz|score=1234|key=V|p=", 0) == 0);
    }
    return 0;
}
