#include "platform/TApplication.h"

#include <algorithm>

#include <SDL.h>

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Input.h"
#include "platform/TAsphyreDevice.h"
#include "platform/TAsphyreTimer.h"
#include "platform/TTimer.h"

namespace vosk {

namespace {

uint8_t ShiftState()
{
    const SDL_Keymod mod = SDL_GetModState();
    uint8_t shift = 0;
    if (mod & KMOD_SHIFT)
        shift |= ssShift;
    if (mod & KMOD_ALT)
        shift |= ssAlt;
    if (mod & KMOD_CTRL)
        shift |= ssCtrl;
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    if (buttons & SDL_BUTTON_LMASK)
        shift |= ssLeft;
    if (buttons & SDL_BUTTON_RMASK)
        shift |= ssRight;
    if (buttons & SDL_BUTTON_MMASK)
        shift |= ssMiddle;
    return shift;
}

bool ButtonOf(uint8_t sdlButton, TMouseButton& button)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        button = TMouseButton::mbLeft;
        return true;
    case SDL_BUTTON_RIGHT:
        button = TMouseButton::mbRight;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = TMouseButton::mbMiddle;
        return true;
    default:
        return false;
    }
}

// Windows delivers these keys as characters too; SDL's text events do not.
int ControlCharacter(uint16_t vk, uint8_t shift)
{
    switch (vk) {
    case VK::Back:
    case VK::Tab:
    case VK::Return:
    case VK::Escape:
        return vk;
    default:
        if ((shift & ssCtrl) && !(shift & ssAlt) && vk >= 'A' && vk <= 'Z')
            return vk - 'A' + 1;
        return -1;
    }
}

} // namespace

void TApplication::ShowSystemCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void TApplication::RequestClose()
{
    // Once the form has closed, a further request must not save and open links again. While
    // a modal box is up the game behind it is not asked: the box is answered first.
    if (m_terminated || m_modalDepth > 0)
        return;
    if (!m_form) {
        Terminate();
        return;
    }
    if (m_form->FormCloseQuery()) {
        m_form->FormClose();
        Terminate();
    }
}

void TApplication::PointerAt(int wx, int wy, bool notify)
{
    FollowWindow();
    m_pointerX = wx + m_windowX;
    m_pointerY = wy + m_windowY;
    m_pointerKnown = true;
    m_pointerInside = true;
    int x = wx, y = wy;
    if (m_device)
        m_device->WindowToClient(wx, wy, x, y);
    TMouse::SetPos(x, y);
    if (notify && m_form)
        m_form->FormMouseMove(ShiftState(), x, y);
}

void TApplication::FollowWindow()
{
    SDL_Window* window = m_device ? m_device->Window() : nullptr;
    if (!window)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    if (m_windowKnown && x == m_windowX && y == m_windowY && w == m_windowW && h == m_windowH)
        return;
    if (m_windowKnown)
        RememberPlace(m_windowX, m_windowY);
    m_windowKnown = true;
    m_windowX = x;
    m_windowY = y;
    m_windowW = w;
    m_windowH = h;
    if (!m_pointerKnown && !TAsphyreDevice::Headless() && SDL_GetMouseFocus() == window) {
        // No motion has told where the pointer is yet (the window has just opened): ask.
        SDL_GetGlobalMouseState(&m_pointerX, &m_pointerY);
        m_pointerKnown = true;
        m_pointerInside = true;
    }
    // Only a pointer over the window is the game's to follow.
    if (!m_pointerKnown || !m_pointerInside)
        return;
    const int wx = m_pointerX - x, wy = m_pointerY - y;
    int cx = wx, cy = wy;
    m_device->WindowToClient(wx, wy, cx, cy);
    if (cx != TMouse::X() || cy != TMouse::Y())
        PointerAt(wx, wy, true);
}

void TApplication::RememberPlace(int x, int y)
{
    const int slot = m_placeCount % RecentPlaces;
    m_placeX[slot] = x;
    m_placeY[slot] = y;
    ++m_placeCount;
}

bool TApplication::StaleMotion(int wx, int wy) const
{
    if (!m_pointerKnown)
        return false;
    for (int i = 0; i < m_placeCount && i < RecentPlaces; ++i) {
        const bool current = m_placeX[i] == m_windowX && m_placeY[i] == m_windowY;
        if (!current && wx + m_placeX[i] == m_pointerX && wy + m_placeY[i] == m_pointerY)
            return true;
    }
    return false;
}

bool TApplication::NextEvent(SDL_Event& event)
{
    if (m_modalDepth == 0)
        return SDL_PollEvent(&event) == 1;
    SDL_PumpEvents();
    if (DesktopQuitWaiting())
        return false;
    // Every event but the quit, in their order (SDL_QUIT is the lowest event type).
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT + 1, SDL_LASTEVENT) == 1;
}

void TApplication::PumpEvents()
{
    TDesktopSignals::QueueQuit();
    SDL_Event e;
    while (!m_terminated && NextEvent(e)) {
        // Before the event: the window may have moved while the last one was handled.
        FollowWindow();
        switch (e.type) {
        case SDL_QUIT:
            // Only a signal or the desktop session sends this (window closes arrive as window
            // events): the program ends at once. The form saves what it must, but shows no exit
            // screen and opens no link: the user is leaving the desktop, not the game. (Inside a
            // modal box NextEvent leaves it queued for the loop outside.)
            if (m_form)
                m_form->FormQuit();
            Terminate();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MOVED)
                RememberPlace(e.window.data1, e.window.data2);
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                m_pointerInside = false;
            if (m_device)
                m_device->WindowEvent();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                RequestClose();
            else if ((e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) && m_form)
                m_form->FormMinimize();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const uint16_t vk = VirtualKeyFromSDL(e.key.keysym.sym);
            if (!vk || !m_form)
                break;
            const uint8_t shift = ShiftState();
            if (e.type == SDL_KEYDOWN) {
                m_form->FormKeyDown(vk, shift);
                if (int ch = ControlCharacter(vk, shift); ch >= 0)
                    m_form->FormKeyPress(char(ch));
            } else {
                m_form->FormKeyUp(vk, shift);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            if (!m_form)
                break;
            // UTF-8 to the game's 8-bit text: code points above 255 have no character there.
            const unsigned char* s = reinterpret_cast<const unsigned char*>(e.text.text);
            while (*s) {
                uint32_t cp;
                int extra;
                if (*s < 0x80) {
                    cp = *s;
                    extra = 0;
                } else if ((*s & 0xE0) == 0xC0) {
                    cp = *s & 0x1F;
                    extra = 1;
                } else if ((*s & 0xF0) == 0xE0) {
                    cp = *s & 0x0F;
                    extra = 2;
                } else {
                    cp = *s & 0x07;
                    extra = 3;
                }
                ++s;
                for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s)
                    cp = (cp << 6) | (*s & 0x3F);
                if (extra == 0 && cp >= 32 && cp < 256 && cp != 127)
                    m_form->FormKeyPress(char(cp));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            PointerAt(e.button.x, e.button.y, false);
            m_placeCount = 0;
            const int x = TMouse::X(), y = TMouse::Y();
            TMouseButton button;
            if (!m_form || !ButtonOf(e.button.button, button))
                break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                m_form->FormMouseDown(button, ShiftState(), x, y);
            else
                m_form->FormMouseUp(button, ShiftState(), x, y);
            break;
        }
        case SDL_MOUSEMOTION: {
            // The pointer stood still while the window moved under it: already followed.
            if (!StaleMotion(e.motion.x, e.motion.y)) {
                PointerAt(e.motion.x, e.motion.y, true);
                m_placeCount = 0;
            }
            break;
        }
        default:
            break;
        }
    }
    if (!m_terminated)
        FollowWindow();
}

void TApplication::PollTimers()
{
    for (TTimer* timer : m_timers)
        if (!m_terminated)
            timer->Poll();
}

void TApplication::Idle()
{
    m_idleWait = m_frameTimer ? m_frameTimer->Idle() : 10000;
}

void TApplication::RunPass(const std::function<bool()>& ended)
{
    PumpEvents();
    // An event may have ended it (a box answered): no frame is drawn for it after that.
    if (ended())
        return;
    PollTimers();
    if (m_terminated)
        return;
    Idle();
    // Sleep the rest of the frame period, but wake often enough for input, the window timers
    // and a desktop signal.
    Clock::SleepMicroseconds(std::min<uint64_t>(m_idleWait, 10000));
}

void TApplication::Run()
{
    const std::function<bool()> ended = [this] { return m_terminated; };
    while (!ended())
        RunPass(ended);
}

void TApplication::RunModal(const std::function<bool()>& done)
{
    // Counted for as long as it runs, however it ends.
    struct TDepth {
        int& Depth;
        explicit TDepth(int& depth) : Depth(depth) { ++Depth; }
        ~TDepth() { --Depth; }
    } depth(m_modalDepth);
    const std::function<bool()> ended = [this, &done] { return m_terminated || done() || DesktopQuitWaiting(); };
    if (ModalLoop) {
        ModalLoop(ended);
        return;
    }
    while (!ended())
        RunPass(ended);
}

} // namespace vosk
