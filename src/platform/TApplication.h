#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vosk {

class TAsphyreDevice;
class TAsphyreTimer;
class TFormEvents;
class TTimer;

// The message loop: pumps window events into the form, fires the window timers, and runs the
// frame timer from idle time, sleeping the rest of each frame period.
class TApplication {
public:
    std::string Title = "Vosk Adrift";

    void SetForm(TFormEvents* form, TAsphyreDevice* device) { m_form = form; m_device = device; }
    void SetFrameTimer(TAsphyreTimer* timer) { m_frameTimer = timer; }
    void AddTimer(TTimer* timer) { m_timers.push_back(timer); }

    // Runs until Terminate. The harness does not call Run: it calls the steps below itself.
    void Run();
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
    TFormEvents* m_form = nullptr;
    TAsphyreDevice* m_device = nullptr;
    TAsphyreTimer* m_frameTimer = nullptr;
    std::vector<TTimer*> m_timers;
    bool m_terminated = false;
    uint64_t m_idleWait = 0; // microseconds until the frame timer is next due

};

} // namespace vosk
