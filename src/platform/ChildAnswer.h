#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

namespace vosk {

// A question asked in a short-lived child process: Ask runs there (a copy of this process made by
// fork, so it must start while this process runs no other thread, and before it opens
// connections the child must not share), and the text it returns comes back through a pipe.
// Whatever the child loads or starts ends with it. The child's standard output and error go
// nowhere: what its libraries print is not the game's to say.
//
// The child is never left behind: Answer waits at most the time it is given, kills a child that
// is late, and reaps it; the destructor does the same for a child never asked.
class TChildAnswer {
public:
    explicit TChildAnswer(const std::function<std::string()>& ask);
    ~TChildAnswer();
    TChildAnswer(const TChildAnswer&) = delete;
    TChildAnswer& operator=(const TChildAnswer&) = delete;

    // Whether the child runs (fork and pipe worked).
    bool Started() const { return m_child > 0; }
    // The child's answer (at most MaxAnswer bytes), or empty when it failed, ended by a signal, said
    // more than that, or had not answered and ended within TimeoutMs. Only the first call waits.
    std::string Answer(int timeoutMs);
    // The child's process id while it runs, -1 once it is reaped (for tests).
    pid_t Child() const { return m_child; }

    static constexpr size_t MaxAnswer = 4096;

private:
    // Kills the child when it still runs, and reaps it.
    void Stop();

    pid_t m_child = -1;
    int m_read = -1;
};

} // namespace vosk
