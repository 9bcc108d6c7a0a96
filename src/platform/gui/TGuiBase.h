#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Input.h"
#include "platform/gui/TGuiTaskbar.h"

namespace vosk {

class TAsphyreCanvas;
class TAsphyreFonts;
class TAsphyreImages;

// The GUI: holds every form (under its taskbar), ticks and draws them and routes the main
// form's mouse and key events to its controls.
//
// Mouse: the control under the pointer is the deepest showing control that takes the mouse,
// searched from the top of the z-order. A button-down gives it the focus (when enabled) and is
// then passed on; a click is a left button-down and button-up over the same reachable control.
// Keys and characters go to the focused control, if it is reachable.
class TGuiBase {
public:
    TGuiBase();
    ~TGuiBase();
    TGuiBase(const TGuiBase&) = delete;
    TGuiBase& operator=(const TGuiBase&) = delete;

    // What the GUI draws with; any may be null (then nothing is drawn or no font is found).
    void Attach(TAsphyreCanvas* canvas, const TAsphyreImages* images, const TAsphyreFonts* fonts);
    TAsphyreCanvas* Canvas() const { return m_canvas; }
    const TAsphyreImages* Images() const { return m_images; }
    const TAsphyreFonts* Fonts() const { return m_fonts; }

    TGuiTaskbar& Taskbar() { return *m_taskbar; }
    // Any control by name, ignoring case, depth-first, first match wins; nullptr when missing.
    TGuiControl* FindControl(std::string_view name) const;

    // Ticks every showing control once.
    void Update();
    // Draws the visible forms in z-order on the attached canvas; the canvas's clip is restored.
    void Draw();

    void MouseDown(int x, int y, TMouseButton button, uint8_t shift);
    void MouseUp(int x, int y, TMouseButton button, uint8_t shift);
    void MouseMove(int x, int y, TMouseButton button, uint8_t shift);
    void KeyDown(uint16_t vk, uint8_t shift);
    void KeyUp(uint16_t vk, uint8_t shift);
    void KeyPress(char ch);

    // The deepest showing control under a point that takes the mouse; nullptr over nothing.
    TGuiControl* ControlAt(int x, int y) const;
    // The end of the focus chain from the root; nullptr when nothing holds the focus.
    TGuiControl* FocusedControl() const;
    TGuiControl* HoverControl() const { return m_hover; }
    TGuiControl* PressedControl() const { return m_pressed; }
    int MouseX() const { return m_mouseX; }
    int MouseY() const { return m_mouseY; }

private:
    friend class TGuiControl;
    void ForgetControl(const TGuiControl* control);

    TAsphyreCanvas* m_canvas = nullptr;
    const TAsphyreImages* m_images = nullptr;
    const TAsphyreFonts* m_fonts = nullptr;
    std::unique_ptr<TGuiTaskbar> m_taskbar;
    TGuiControl* m_hover = nullptr;
    TGuiControl* m_pressed = nullptr;
    int m_mouseX = -1, m_mouseY = -1;
    uint8_t m_keyShift = 0;
};

} // namespace vosk
