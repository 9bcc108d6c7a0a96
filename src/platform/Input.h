#pragma once

#include <cstdint>

namespace vosk {

// Windows virtual-key codes, as the game uses them.
namespace VK {
constexpr uint16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
                   Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
                   Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112;
} // namespace VK

// Shift state bits, as the form's events carry them.
enum ShiftBits : uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
};

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// What the window delivers to its form. Coordinates are client pixels of the 800 x 600 picture
// (full-screen scaling already undone).
class TFormEvents {
public:
    virtual ~TFormEvents() = default;
    virtual void FormKeyDown(uint16_t key, uint8_t shift) { (void)key; (void)shift; }
    virtual void FormKeyUp(uint16_t key, uint8_t shift) { (void)key; (void)shift; }
    virtual void FormKeyPress(char ch) { (void)ch; }
    virtual void FormMouseDown(TMouseButton button, uint8_t shift, int x, int y) { (void)button; (void)shift; (void)x; (void)y; }
    virtual void FormMouseUp(TMouseButton button, uint8_t shift, int x, int y) { (void)button; (void)shift; (void)x; (void)y; }
    virtual void FormMouseMove(uint8_t shift, int x, int y) { (void)shift; (void)x; (void)y; }
    // A close request (close box, Alt+F4): return true to grant it.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() { }
    // The desktop ends the program (a signal, a logout): no question can be asked and no
    // window opened any more, so only what must not be lost is done.
    virtual void FormQuit() { }
    // The window was minimised or hidden.
    virtual void FormMinimize() { }
};

// Maps an SDL keycode (SDL_Keycode) to a virtual-key code; 0 for keys the game has no code for.
uint16_t VirtualKeyFromSDL(int32_t sdlKeycode);
// A readable name for a virtual-key code ("Esc", "Enter", "Left", "A", "F1"), or empty.
const char* VirtualKeyName(uint16_t vk);
// Parses a name or a decimal code into a virtual-key code; 0 when unknown.
uint16_t VirtualKeyFromName(const char* name);

// The last pointer position in client pixels (TMouse.CursorPos in client space).
struct TMouse {
    static int X();
    static int Y();
    static void SetPos(int x, int y); // the window's event pump and the harness write it
};

} // namespace vosk
