#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/DesktopSignals.h"

union SDL_Event;

namespace vosk {

class TAsphyreDevice;
class TAsphyreTimer;
class TFormEvents;
class TTimer;

// The message loop: pumps window events into the form, fires the window timers, and runs the
// frame timer from idle time, sleeping the rest of each frame period. While it lives, the
// desktop's signals (SIGTERM, SIGINT, SIGHUP) end the program as a desktop quit.
class TApplication {
public:
    std::string Title = "Vosk Adrift";

    void SetForm(TFormEvents* form, TAsphyreDevice* device) { m_form = form; m_device = device; }
    void SetFrameTimer(TAsphyreTimer* timer) { m_frameTimer = timer; }
    void AddTimer(TTimer* timer) { m_timers.push_back(timer); }

    // Runs until Terminate. The harness does not call Run: it calls the steps below itself.
    void Run();
    // The loop nested inside a call, for a modal box: runs the passes of Run until Done is
    // true, the program has ended or a desktop quit waits. Such a quit is not taken inside: it
    // ends the nested loop and stays queued, so that the loop outside acts on it once the
    // box's caller has returned. Window close requests are refused meanwhile.
    void RunModal(const std::function<bool()>& done);
    // When set, stands in for the nested loop's passes (the harness runs its script there);
    // it is handed the condition on which the nested loop ends.
    std::function<void(const std::function<bool()>& ended)> ModalLoop;
    void Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }

    // One pass of the loop without sleeping: pump events, poll timers, idle the frame timer.
    void PumpEvents();
    void PollTimers();
    void Idle();
    // A close request routed through the form (close box, harness `close`).
    void RequestClose();

    // The game draws its own cursor; this hides or shows the system's over the window.
    static void ShowSystemCursor(bool show);

private:
    // One pass of Run: events, window timers, the frame timer, and sleep until the next;
    // only the events once Ended holds.
    void RunPass(const std::function<bool()>& ended);
    // The next event to hand out; inside a modal box a desktop quit is left queued.
    bool NextEvent(SDL_Event& event);
    // The pointer as an event reports it, in window pixels; also remembers its desktop place.
    void PointerAt(int wx, int wy, bool notify);
    // Catches up with a window that moved or changed size: a still pointer sends no motion, yet
    // its place in the picture has changed (a mode switch, the placement once the frame is known).
    void FollowWindow();
    // Motion measured against one of the window's recent places that reports the still pointer.
    bool StaleMotion(int wx, int wy) const;
    void RememberPlace(int x, int y);

    TDesktopSignals m_signals;
    TFormEvents* m_form = nullptr;
    TAsphyreDevice* m_device = nullptr;
    TAsphyreTimer* m_frameTimer = nullptr;
    std::vector<TTimer*> m_timers;
    bool m_terminated = false;
    int m_modalDepth = 0;
    uint64_t m_idleWait = 0; // microseconds until the frame timer is next due
    // The window's place and size as the pointer was last mapped with, and the pointer's last
    // place on the desktop.
    bool m_windowKnown = false;
    int m_windowX = 0, m_windowY = 0, m_windowW = 0, m_windowH = 0;
    // Places the window has had since the last motion or press taken (the window manager may pass
    // through several while it frames or restores the window).
    static constexpr int RecentPlaces = 4;
    int m_placeCount = 0;
    int m_placeX[RecentPlaces] = {}, m_placeY[RecentPlaces] = {};
    bool m_pointerKnown = false;
    bool m_pointerInside = false; // the window has the pointer: motion came, and no leave since
    int m_pointerX = 0, m_pointerY = 0;

};

} // namespace vosk
