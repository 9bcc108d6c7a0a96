#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vosk::test {

// A tiny HTTP server on 127.0.0.1 for the test's life: answers each request with the next
// scripted reply (status and body) and records the request targets. It serves at most as
// many requests as it has replies and waits for each connection a bounded time.
class LoopbackServer {
public:
    struct Reply {
        int status;
        std::string body;
        // When set, the body goes out two bytes at a time with this pause between them, as
        // from a server that drips its reply; the drip ends when the client hangs up.
        int dripMs = 0;
    };

    explicit LoopbackServer(std::vector<Reply> replies) : m_replies(std::move(replies))
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        int on = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listen, 4) != 0)
            return;
        socklen_t length = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~LoopbackServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            close(m_listen);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "127.0.0.1:PORT", the portal host of the tests.
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::vector<std::string> Targets() const
    {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }
    std::vector<std::string> Requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void Serve()
    {
        for (const auto& reply : m_replies) {
            int client = -1;
            // Up to 10 s for the client to come, in short steps so that a stop is seen.
            for (int waited = 0; waited < 100 && !m_stop && client < 0; ++waited) {
                pollfd p { m_listen, POLLIN, 0 };
                if (poll(&p, 1, 100) > 0)
                    client = accept(m_listen, nullptr, nullptr);
            }
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            for (int reads = 0; reads < 100 && request.find("\r\n\r\n") == std::string::npos; ++reads) {
                pollfd p { client, POLLIN, 0 };
                if (poll(&p, 1, 100) <= 0)
                    continue;
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, size_t(got));
            }
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
                const size_t start = request.find(' ');
                const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
                m_targets.push_back(end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1));
            }
            const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: text/html\r\n"
                + "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
            if (reply.dripMs <= 0) {
                const std::string text = head + reply.body;
                send(client, text.data(), text.size(), MSG_NOSIGNAL);
            } else {
                bool open = send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
                for (size_t at = 0; open && !m_stop && at < reply.body.size(); at += 2) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(reply.dripMs));
                    open = send(client, reply.body.data() + at, std::min<size_t>(2, reply.body.size() - at), MSG_NOSIGNAL) > 0;
                }
            }
            close(client);
        }
    }

    std::vector<Reply> m_replies;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    std::vector<std::string> m_targets;
    std::vector<std::string> m_requests;
};

} // namespace vosk::test
