#include "platform/SystemMessageBox.h"

#include <SDL.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/DesktopSignals.h"

namespace vosk {

namespace {

bool ShowHere(const std::string& title, const std::string& text)
{
    SDL_Window* parent = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        parent = SDL_GetMouseFocus();
        if (!parent)
            parent = SDL_GetKeyboardFocus();
    }
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), parent) == 0;
}

[[noreturn]] void ShowInChild(pid_t game, const std::string& title, const std::string& text)
{
    setpgid(0, 0);
    // Killed outright, the game leaves no box behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != game)
        _exit(1);
    // The box, and whatever process SDL shows it from, end on a signal of their own too.
    for (int signal : TDesktopSignals::Caught)
        std::signal(signal, SIG_DFL);
    _exit(ShowHere(title, text) ? 0 : 1);
}

void Nap()
{
    const timespec wait { 0, 20 * 1000 * 1000 };
    nanosleep(&wait, nullptr);
}

} // namespace

bool ShowSystemMessageBox(const std::string& title, const std::string& text)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return ShowHere(title, text);
    const pid_t game = getpid();
    const pid_t child = fork();
    if (child < 0)
        return ShowHere(title, text);
    if (child == 0)
        ShowInChild(game, title, text);
    // Both sides set the group, so that it exists whichever runs first.
    setpgid(child, child);
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR)
            return false;
        if (TDesktopSignals::Pending() != 0) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return true;
        }
        Nap();
    }
}

} // namespace vosk
