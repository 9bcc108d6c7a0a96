#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "platform/Input.h"
#include "platform/gui/TGuiBase.h"

namespace vosk {

class TAsphyreCanvas;
class TAsphyreFonts;
class TAsphyreImages;
class TGuiButton;
class TGuiForm;
class TGuiLabel;

// A message in the game's own look: a glass form like the game's questions, where they stand,
// with a caption, one line of text and an OK button. It keeps a GUI of its own, so that
// nothing of the screen behind it can be reached while it is up.
//
// Enter, Esc and Space answer it as OK does, on their release and only when the box saw them
// go down: a key held since before the box does not answer it, and the release of a key that
// answered it is the box's, not the screen's behind.
class TGuiMessageBox {
public:
    TGuiMessageBox(const std::string& caption, const std::string& text);
    TGuiMessageBox(const TGuiMessageBox&) = delete;
    TGuiMessageBox& operator=(const TGuiMessageBox&) = delete;

    static constexpr const char* FormName = "scr_message";
    static constexpr const char* CaptionName = "message_caption";
    static constexpr const char* TextName = "message_text";
    static constexpr const char* ButtonName = "b_message_ok";

    // What the box draws with; any may be null (then nothing is drawn or no font is found).
    void Attach(TAsphyreCanvas* canvas, const TAsphyreImages* images, const TAsphyreFonts* fonts);

    bool Answered() const { return m_answered; }
    const std::string& Caption() const;
    const std::string& Text() const;

    // The GUI's tick, and the box drawn on the attached canvas.
    void Update();
    void Draw();

    // The window's input while the box is up.
    void MouseDown(int x, int y, TMouseButton button, uint8_t shift);
    void MouseUp(int x, int y, TMouseButton button, uint8_t shift);
    void MouseMove(int x, int y, uint8_t shift);
    void KeyDown(uint16_t key, uint8_t shift);
    void KeyUp(uint16_t key, uint8_t shift);

    // The box's own GUI, its form and its button.
    TGuiBase& Gui() { return m_gui; }
    TGuiForm& Form() const { return *m_form; }
    TGuiButton& Button() const { return *m_button; }

private:
    TGuiBase m_gui;
    TGuiForm* m_form = nullptr; // the controls are owned by the GUI's tree
    TGuiLabel* m_caption = nullptr;
    TGuiLabel* m_text = nullptr;
    TGuiButton* m_button = nullptr;
    std::bitset<256> m_keysDown; // keys that went down while the box was up
    bool m_answered = false;
};

} // namespace vosk
