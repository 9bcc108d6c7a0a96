#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/TGuiControl.h"

namespace vosk {

namespace GuiProp {
constexpr int EditText = 0xA000, ReadOnly = 0xA001, TextAdjust = 0xA002, BlinkTicks = 0xA003,
              Selector = 0xA004, MaxLength = 0xA005, TabOrder = 0xA006;
} // namespace GuiProp

// The single-line edit box. Tag 0: text entry with a blinking block caret, horizontal
// scrolling, paste (Ctrl+V), a length limit and Tab order among sibling edits. Tag 1: a
// key-capture box for key bindings working on the free key sets (screens/KeySets.h). Any
// other tag makes it inert.
class TGuiEdit : public TGuiControl {
public:
    using TChangeEvent = std::function<void(TGuiEdit* sender)>;

    explicit TGuiEdit(TGuiControl* parent);
    ~TGuiEdit() override;
    const char* ClassName() const override { return "TGuiEdit"; }
    // Registers the class with the GUI registry; repeated calls do nothing more.
    static void Register();

    int BlinkCounter = 0;
    std::string Text; // write through SetText to keep the caret and limit right
    int Scroll = 0;
    int TextAdjust = 0;
    int Caret = 0;
    TGuiFill Selector;
    int BlinkTicks = 8;
    TChangeEvent OnChange;
    bool ReadOnly = false;
    int MaxLength = 0;
    int TabOrder = 0;
    // The key captured last (capture mode); 0 until one is. A key set from outside is
    // classified by its code alone (see KeyName).
    uint32_t LastKey() const { return *m_lastKey; }
    void SetLastKey(uint32_t key)
    {
        *m_lastKey = key;
        m_lastKeyIsChar = false;
    }
    // The last capture was a character key (the codes 39, 45, 46 are also Right, Insert, Delete).
    bool LastKeyIsChar() const { return m_lastKeyIsChar; }

    void SetText(const std::string& newText);
    void SetMaxLength(int value);
    void SetTabOrder(int value);
    void NextTabOrder();
    void FocusNextEdit();

    // The cell of character Index in the box's own coordinates, unscrolled; empty without a font.
    TRect CharRect(int index) const;
    void SetScroll(int value);
    void ScrollToRight(int index);
    void ScrollToLeft(int index);
    bool CaretHidden() const;
    void CaretFromPoint(int x, int y);
    void DrawCaret(TAsphyreCanvas& canvas, const TRect& s, const TGuiFont& font);
    // Trims codes up to 32 at both ends, then drops everything outside 32..126.
    static void FilterText(std::string& text);
    // "Tab", "Shift", ..., the character itself for a bindable character key, else "".
    static std::string KeyName(uint32_t code);

    void DescribeProperties(TGuiPropertyTable& table) const override;
    using TGuiControl::GetProp;
    using TGuiControl::SetProp;
    bool GetProp(int id, TGuiValue& value) const override;
    bool SetProp(int id, const TGuiValue& value) override;
    TGuiFill* GetFill(int id) override;
    bool SetFill(int id, const TGuiFill& fill) override;
    void Update() override;
    void DoDraw(TAsphyreCanvas& canvas) override;
    void MouseEvent(int x, int y, int event, int button, uint8_t shift) override;
    void KeyEvent(int key, int event, uint8_t shift) override;

private:
    void KeepCaretVisible();
    void FireChange();
    void HandOverFocus();
    void DrawEntry(TAsphyreCanvas& canvas);
    void DrawCapture(TAsphyreCanvas& canvas);
    void DrawWellEdge(TAsphyreCanvas& canvas, const TRect& s) const;
    void KeyEntry(int key, int event, uint8_t shift);
    void KeyCapture(int key, int event);
    TRect CharRectFor(const TGuiFont& font, int index) const;
    // Puts LastKey back into the free set it belongs to, or takes it out.
    void ReturnLastKey(bool giveBack);
    std::string LastKeyName() const;

    std::unique_ptr<uint32_t> m_lastKey;
    bool m_lastKeyIsChar = false;
};

} // namespace vosk
