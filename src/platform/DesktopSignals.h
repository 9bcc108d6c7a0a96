#pragma once

#include <csignal>

namespace vosk {

// The signals by which the desktop ends a program: SIGTERM (a logout, a session manager,
// kill), SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal closed). While an instance
// lives, each of them only notes that it came. The event pump turns the note into SDL's quit
// event, so that every one of them ends the game through its one quit path, which saves the
// settings; a wait that runs outside the pump (the system message box) reads the note itself.
//
// SDL catches SIGINT and SIGTERM only where nothing else does, so these handlers stand in for
// its own whether SDL starts before or after them. The handlers found on construction are put
// back on destruction.
class TDesktopSignals {
public:
    TDesktopSignals();
    ~TDesktopSignals();
    TDesktopSignals(const TDesktopSignals&) = delete;
    TDesktopSignals& operator=(const TDesktopSignals&) = delete;

    static constexpr int Caught[] = { SIGTERM, SIGINT, SIGHUP };

    // The last signal that came and is not yet a quit event, or 0.
    static int Pending();
    // Queues SDL's quit event for a pending signal and forgets the signal; false when none was
    // pending or SDL's events do not run (the signal then stays pending).
    static bool QueueQuit();

private:
    struct sigaction m_previous[sizeof Caught / sizeof Caught[0]];
};

} // namespace vosk
