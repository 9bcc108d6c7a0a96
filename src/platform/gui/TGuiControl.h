#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/TAsphyreCanvas.h"
#include "platform/gui/TGuiComponent.h"
#include "platform/gui/TGuiFill.h"
#include "platform/gui/TGuiFont.h"
#include "platform/gui/TGuiPropertyTable.h"

namespace vosk {

class TGuiBase;
class TAsphyreFonts;
class TAsphyreImages;

// Mouse and key event codes passed to MouseEvent and KeyEvent.
enum TGuiMouseEvent { meDown = 0, meUp = 1, meMove = 2 };
enum TGuiKeyEvent { keDown = 0, keUp = 1, keChar = 2 };
enum TGuiMouseButton { mbtLeft = 0, mbtRight = 1, mbtMiddle = 2 };

// Ids of the properties every class may offer; class-specific ids start at $A000.
namespace GuiProp {
constexpr int Name = 0x0001, Left = 0x0002, Top = 0x0003, Width = 0x0004, Height = 0x0005,
              Visible = 0x0006, Enabled = 0x0007, Tag = 0x0008;
constexpr int Bkgrnd = 0x0010, Border = 0x0011, Selected = 0x0012;
constexpr int Font = 0x0020, DisabledFont = 0x0021;
} // namespace GuiProp

// A node of the GUI tree. A control is created with its parent, which owns it from then on;
// children are kept in z-order (the last is drawn on top and hit first). Focus is kept per
// parent: each control remembers which of its children holds its focus, and a control is
// focused when it holds its parent's focus all the way up to the root.
class TGuiControl : public TGuiComponent {
public:
    using TClickEvent = std::function<void(TGuiControl* sender)>;

    explicit TGuiControl(TGuiControl* parent);
    ~TGuiControl() override;

    TGuiControl* Parent() const { return m_parent; }
    int ChildCount() const { return int(m_children.size()); }
    TGuiControl* Child(int index) const; // nullptr when out of range
    int IndexOf(const TGuiControl* child) const; // -1 when not a child
    // This control or a descendant by name, ignoring case, depth-first, first match wins.
    TGuiControl* FindControl(std::string_view name);
    // Destroys every child.
    void ClearChildren();

    // The root's GUI (nullptr while the control is not in a GUI) and what it draws with.
    TGuiBase* Base() const;
    const TAsphyreFonts* Fonts() const;
    const TAsphyreImages* Images() const;

    // Rectangles in the 800 x 600 picture. The clip rectangle is the screen rectangle cut by
    // every ancestor's.
    TRect GetScreenRect() const;
    TRect GetClipRect() const;
    // It and every ancestor are visible.
    bool IsShowing() const;
    // It is showing and enabled: what a click or a key needs.
    bool IsReachable() const;
    // True for controls that take the mouse; others let it through to what lies behind.
    virtual bool AcceptsMouse() const { return true; }

    void SetFocus();
    bool IsFocused() const;
    TGuiControl* FocusedChild() const { return m_focus; }
    // When this control holds its parent's focus, the parent's focus moves to its first
    // visible and enabled child (possibly this one).
    void HideHook();
    // When the parent has no focused child, it takes its first visible and enabled child.
    void ShowHook();

    void SetVisible(bool visible) override; // hiding runs HideHook, showing ShowHook

    void BringToFront();
    void SendToBack();

    // The pointer state the GUI keeps for this control.
    bool IsHovered() const;
    bool IsPressed() const; // the left button went down on it and the pointer is still over it

    TClickEvent OnClick;
    void Click(); // runs OnClick

    // Per tick and per frame; Draw runs DoDraw (clipped) and then the children.
    virtual void Update();
    void Draw(TAsphyreCanvas& canvas);
    virtual void DoDraw(TAsphyreCanvas& canvas);
    // Position in picture coordinates; event 0 down, 1 up, 2 move; button 0 left, 1 right, 2 middle.
    virtual void MouseEvent(int x, int y, int event, int button, uint8_t shift);
    // Event 0 key down (virtual-key code), 1 key up, 2 character; key in 0..255; shift bit 4 = Ctrl.
    virtual void KeyEvent(int key, int event, uint8_t shift);

    // Property table of the class (built once per class by the registry).
    virtual const char* ClassName() const { return "TGuiControl"; }
    virtual void DescribeProperties(TGuiPropertyTable& table) const;
    const TGuiPropertyTable& Properties() const;
    // By id: false for an id the class does not have or a value of the wrong kind.
    virtual bool GetProp(int id, TGuiValue& value) const;
    virtual bool SetProp(int id, const TGuiValue& value);
    bool GetProp(std::string_view name, TGuiValue& value) const;
    bool SetProp(std::string_view name, const TGuiValue& value);
    virtual TGuiFill* GetFill(int id);
    virtual bool SetFill(int id, const TGuiFill& fill);
    virtual TGuiFont* GetFont(int id);
    virtual bool SetFont(int id, const TGuiFont& font);

    TGuiFill Bkgrnd;
    TGuiFill Border;
    TGuiFill Selected;
    TGuiFont Font;
    TGuiFont DisabledFont;

protected:
    // Adds the shared property `id` (one of GuiProp) under its usual name to the table.
    static void DescribeShared(TGuiPropertyTable& table, int id);
    // Called when the control joins a GUI (or its GUI's lists change): fonts get their list.
    // Classes with fonts of their own extend it.
    virtual void AttachLists();

private:
    friend class TGuiBase;
    friend class TGuiTaskbar;
    void AttachTree();
    void DrawTree(TAsphyreCanvas& canvas, const TRect& parentClip, int parentLeft, int parentTop);
    void UpdateTree();
    TGuiControl* PickFocusable() const;

    TGuiControl* m_parent = nullptr;
    TGuiControl* m_focus = nullptr;
    std::vector<std::unique_ptr<TGuiControl>> m_children;
    TGuiBase* m_rootBase = nullptr; // set on the root only
};

} // namespace vosk
