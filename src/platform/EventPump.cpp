#include "platform/EventPump.h"

#include <SDL.h>

#include "platform/DesktopSignals.h"

namespace vosk {

bool PumpEventsWhileBlocked()
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    SDL_PumpEvents();
    return DesktopQuitWaiting();
}

bool DesktopQuitWaiting()
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    TDesktopSignals::QueueQuit();
    // Peek only: the quit stays queued, so the frame loop still sees it after the wait.
    SDL_Event quit;
    return SDL_PeepEvents(&quit, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

} // namespace vosk
