/*
 * Routes mouse and key input into the control tree below the taskbar, and draws that tree. Mouse
 * events go to the control found under the pointer, except that moves stay with a control held by
 * the left button; keys go to the end of the chain of focused children. The hovered and pressed
 * controls are remembered between events as plain pointers, so ForgetControl must be told before
 * either is destroyed.
 */
#include "platform/gui/TGuiBase.h"

#include "platform/TAsphyreCanvas.h"

namespace vosk {

namespace {

// Right and bottom are exclusive, so controls that share an edge never both claim a pixel.
bool Inside(const TRect& r, int x, int y)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

int ButtonCode(TMouseButton b)
{
    switch (b) {
    case TMouseButton::mbLeft: return mbtLeft;
    case TMouseButton::mbRight: return mbtRight;
    case TMouseButton::mbMiddle: return mbtMiddle;
    }
    return mbtLeft;
}

// The deepest showing control under (X, Y) that takes the mouse; a control's children lie
// within it (drawing clips them to it), the last child is on top.
TGuiControl* Hit(TGuiControl* c, int x, int y, int left, int top)
{
    // A hidden control hides its whole subtree from the mouse.
    if (!c->Visible)
        return nullptr;
    // Positions are relative to the parent, so the origin adds up on the way down.
    int l = left + c->Left(), t = top + c->Top();
    if (!Inside({ l, t, l + c->Width(), t + c->Height() }, x, y))
        return nullptr;
    for (int i = c->ChildCount() - 1; i >= 0; --i)
        if (TGuiControl* h = Hit(c->Child(i), x, y, l, t))
            return h;
    // A control that refuses the mouse gives null, and the search goes on to the sibling beneath
    // it and then to the parent.
    return c->AcceptsMouse() ? c : nullptr;
}

} // namespace

TGuiBase::TGuiBase() : m_taskbar(std::make_unique<TGuiTaskbar>(this)) { }

TGuiBase::~TGuiBase()
{
    // Destroys the tree while the other members still exist, so a ForgetControl call made
    // meanwhile finds valid fields.
    m_taskbar.reset();
}

void TGuiBase::Attach(TAsphyreCanvas* canvas, const TAsphyreImages* images, const TAsphyreFonts* fonts)
{
    m_canvas = canvas;
    m_images = images;
    m_fonts = fonts;
    // Comes after the three assignments, so that controls reading them during the attach see the
    // new values.
    m_taskbar->AttachTree();
}

// The first match in child order wins; the taskbar itself is not tested.
TGuiControl* TGuiBase::FindControl(std::string_view name) const
{
    for (int i = 0; i < m_taskbar->ChildCount(); ++i)
        if (TGuiControl* c = m_taskbar->Child(i)->FindControl(name))
            return c;
    return nullptr;
}

void TGuiBase::Update()
{
    m_taskbar->UpdateTree();
}

void TGuiBase::Draw()
{
    if (!m_canvas)
        return;
    TRect saved = m_canvas->ClipRect();
    TRect all { 0, 0, 800, 600 };
    // Draws first to last, so later children cover earlier ones; ControlAt searches in reverse to
    // find the topmost.
    for (int i = 0; i < m_taskbar->ChildCount(); ++i)
        m_taskbar->Child(i)->DrawTree(*m_canvas, all, 0, 0);
    TRect now = m_canvas->ClipRect();
    if (now.Left != saved.Left || now.Top != saved.Top || now.Right != saved.Right || now.Bottom != saved.Bottom)
        m_canvas->SetClipRect(saved);
}

TGuiControl* TGuiBase::ControlAt(int x, int y) const
{
    for (int i = m_taskbar->ChildCount() - 1; i >= 0; --i)
        if (TGuiControl* h = Hit(m_taskbar->Child(i), x, y, 0, 0))
            return h;
    return nullptr;
}

TGuiControl* TGuiBase::FocusedControl() const
{
    TGuiControl* c = m_taskbar.get();
    while (c->FocusedChild())
        c = c->FocusedChild();
    // Ending at the taskbar means that nothing below it has the focus.
    return c == m_taskbar.get() ? nullptr : c;
}

void TGuiBase::MouseDown(int x, int y, TMouseButton button, uint8_t shift)
{
    m_mouseX = x;
    m_mouseY = y;
    TGuiControl* target = ControlAt(x, y);
    m_hover = target;
    if (!target || !target->IsReachable())
        return;
    target->SetFocus();
    // Set before the event is sent, so that a ForgetControl call during the event can still clear
    // it.
    if (button == TMouseButton::mbLeft)
        m_pressed = target;
    target->MouseEvent(x, y, meDown, ButtonCode(button), shift);
}

void TGuiBase::MouseUp(int x, int y, TMouseButton button, uint8_t shift)
{
    m_mouseX = x;
    m_mouseY = y;
    TGuiControl* target = ControlAt(x, y);
    // Also tells after the event whether the target survived: ForgetControl sets it to null, and
    // the click test then stops before touching the target.
    m_hover = target;
    TGuiControl* pressed = nullptr;
    if (button == TMouseButton::mbLeft) {
        pressed = m_pressed;
        // Cleared even when the release lands on no control, so that a later move is not sent to
        // the old one.
        m_pressed = nullptr;
    }
    if (!target || !target->IsReachable())
        return;
    target->MouseEvent(x, y, meUp, ButtonCode(button), shift);
    // The event may have changed the tree; a click needs the same control still reachable.
    if (pressed && pressed == target && m_hover == target && target->IsReachable())
        target->Click();
}

void TGuiBase::MouseMove(int x, int y, TMouseButton button, uint8_t shift)
{
    m_mouseX = x;
    m_mouseY = y;
    m_hover = ControlAt(x, y);
    // A held control keeps receiving moves outside its bounds, as a drag needs, while the hover
    // follows the pointer.
    TGuiControl* target = m_pressed ? m_pressed : m_hover;
    if (target && target->IsReachable())
        target->MouseEvent(x, y, meMove, ButtonCode(button), shift);
}

void TGuiBase::KeyDown(uint16_t vk, uint8_t shift)
{
    // Kept because KeyPress is given no shift state of its own.
    m_keyShift = shift;
    TGuiControl* f = FocusedControl();
    if (f && f->IsReachable())
        f->KeyEvent(vk & 0xFF, keDown, shift);
}

void TGuiBase::KeyUp(uint16_t vk, uint8_t shift)
{
    m_keyShift = shift;
    TGuiControl* f = FocusedControl();
    if (f && f->IsReachable())
        f->KeyEvent(vk & 0xFF, keUp, shift);
}

void TGuiBase::KeyPress(char ch)
{
    TGuiControl* f = FocusedControl();
    // The cast keeps characters above 127 positive where char is signed: byte 0xE9 arrives as 233,
    // not -23.
    if (f && f->IsReachable())
        f->KeyEvent(static_cast<unsigned char>(ch), keChar, m_keyShift);
}

// Compares addresses only and never reads the control, so it can be called from a control's
// destructor.
void TGuiBase::ForgetControl(const TGuiControl* control)
{
    if (m_hover == control)
        m_hover = nullptr;
    if (m_pressed == control)
        m_pressed = nullptr;
}

} // namespace vosk
