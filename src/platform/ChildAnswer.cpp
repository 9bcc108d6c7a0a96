#include "platform/ChildAnswer.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vosk {

namespace {

// The child's side: runs Ask and writes what it returns, then ends without running anything of
// the parent's (no exit handlers, no destructors, no stdio flushed twice).
[[noreturn]] void AnswerAndExit(const std::function<std::string()>& ask, int out)
{
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    std::string answer;
    try {
        answer = ask();
    } catch (...) {
        _exit(1);
    }
    const char* at = answer.data();
    size_t left = answer.size();
    while (left > 0) {
        const ssize_t n = write(out, at, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(1);
        at += n;
        left -= size_t(n);
    }
    _exit(0);
}

} // namespace

TChildAnswer::TChildAnswer(const std::function<std::string()>& ask)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[0]);
        AnswerAndExit(ask, fds[1]);
    }
    close(fds[1]);
    m_child = pid;
    m_read = fds[0];
}

TChildAnswer::~TChildAnswer()
{
    Stop();
}

std::string TChildAnswer::Answer(int timeoutMs)
{
    if (m_child <= 0)
        return {};
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    bool ended = false; // the child closed its end: all of the answer is in
    while (text.size() <= MaxAnswer) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait { m_read, POLLIN, 0 };
        const int ready = left > 0 ? poll(&wait, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[512];
        const ssize_t n = read(m_read, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        ended = n == 0;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    // A child that has closed its end is ending: it is given what is left of the time to do so.
    int status = -1;
    while (ended && Clock::now() < deadline) {
        const pid_t done = waitpid(m_child, &status, WNOHANG);
        if (done == m_child || (done < 0 && errno != EINTR)) {
            m_child = -1; // reaped, or (its end not ours to see) gone
            break;
        }
        usleep(1000);
    }
    const bool answered = ended && m_child < 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    Stop();
    return answered && text.size() <= MaxAnswer ? text : std::string();
}

void TChildAnswer::Stop()
{
    if (m_read >= 0) {
        close(m_read);
        m_read = -1;
    }
    if (m_child <= 0)
        return;
    // Until it is reaped the child's id stays its own, so the signal can reach no other process.
    pid_t done;
    do
        done = waitpid(m_child, nullptr, WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done == 0) {
        ::kill(m_child, SIGKILL);
        while (waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    m_child = -1;
}

} // namespace vosk
