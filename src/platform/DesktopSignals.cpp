#include "platform/DesktopSignals.h"

#include <iterator>

#include <SDL.h>

namespace vosk {

namespace {

volatile sig_atomic_t g_pending = 0;

// All a handler may safely do is note the signal; the pump acts on it.
extern "C" void NoteDesktopSignal(int signal)
{
    g_pending = signal;
}

} // namespace

TDesktopSignals::TDesktopSignals()
{
    g_pending = 0;
    struct sigaction action {};
    action.sa_handler = NoteDesktopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep the other threads (sound, SDL's own) undisturbed; the waits of the
    // main thread are short and look at the note when they wake.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(Caught); ++i)
        sigaction(Caught[i], &action, &m_previous[i]);
}

TDesktopSignals::~TDesktopSignals()
{
    for (size_t i = 0; i < std::size(Caught); ++i)
        sigaction(Caught[i], &m_previous[i], nullptr);
}

int TDesktopSignals::Pending()
{
    return g_pending;
}

bool TDesktopSignals::QueueQuit()
{
    if (g_pending == 0 || SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    if (SDL_PushEvent(&quit) != 1)
        return false;
    g_pending = 0;
    return true;
}

} // namespace vosk
