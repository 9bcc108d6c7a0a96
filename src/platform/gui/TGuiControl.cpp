/*
 * Builds the tree of GUI controls and does the work that runs along it: ownership, focus,
 * coordinates, drawing, ticks and properties. A parent owns its children in a list that is also
 * the drawing order, and a control finds its GUI, fonts and images by climbing to the root. Focus
 * is a chain of links, one per parent. Positions are relative to the parent: queries add them up
 * towards the root, while drawing carries origin and clip down. Properties are found by name in
 * the class's table, then read or written by id through virtual calls.
 */
#include "platform/gui/TGuiControl.h"

#include <algorithm>
#include <strings.h>

#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiRegistry.h"

namespace vosk {

namespace {

TRect Intersect(const TRect& a, const TRect& b)
{
    // Rectangles that do not meet must give an empty one, not a negative size: spans 0..10 and
    // 20..30 first yield left 20 and right 10, and right is then raised to 20.
    TRect r { std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
        std::min(a.Bottom, b.Bottom) };
    if (r.Right < r.Left)
        r.Right = r.Left;
    if (r.Bottom < r.Top)
        r.Bottom = r.Top;
    return r;
}

bool SameRect(const TRect& a, const TRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // Comparing sizes first keeps a prefix from matching and the bounded compare inside both
    // views, which need not end in a null.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

TGuiControl::TGuiControl(TGuiControl* parent) : m_parent(parent)
{
    // The parent's list takes ownership of the raw pointer, so a control with a parent must be
    // created with new.
    if (parent)
        parent->m_children.emplace_back(this);
    const TAsphyreFonts* fonts = Fonts();
    Font.SetList(fonts);
    DisabledFont.SetList(fonts);
}

TGuiControl::~TGuiControl()
{
    // Children go first, while the parent link still leads to the GUI, so that each of them is
    // forgotten there too.
    ClearChildren();
    if (TGuiBase* base = Base())
        base->ForgetControl(this);
    if (m_parent) {
        if (m_parent->m_focus == this)
            m_parent->m_focus = nullptr;
        // Only when the parent is not the one destroying us (then we are no longer listed).
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it != siblings.end()) {
            // Gives up ownership before erasing; otherwise the erased pointer would delete this
            // control a second time.
            it->release();
            siblings.erase(it);
        }
    }
}

TGuiControl* TGuiControl::Child(int index) const
{
    if (index < 0 || index >= int(m_children.size()))
        return nullptr;
    return m_children[index].get();
}

int TGuiControl::IndexOf(const TGuiControl* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child)
            return int(i);
    return -1;
}

TGuiControl* TGuiControl::FindControl(std::string_view name)
{
    if (EqualNoCase(Name, name))
        return this;
    for (auto& c : m_children)
        if (TGuiControl* found = c->FindControl(name))
            return found;
    return nullptr;
}

void TGuiControl::ClearChildren()
{
    while (!m_children.empty()) {
        // Takes the child off the list before destroying it, so its destructor finds no entry to
        // release. Testing the list anew each time keeps the loop valid if a destructor changes
        // it.
        std::unique_ptr<TGuiControl> child = std::move(m_children.back());
        m_children.pop_back();
        child.reset();
    }
    m_focus = nullptr;
}

TGuiBase* TGuiControl::Base() const
{
    const TGuiControl* c = this;
    while (c->m_parent)
        c = c->m_parent;
    return c->m_rootBase;
}

const TAsphyreFonts* TGuiControl::Fonts() const
{
    TGuiBase* base = Base();
    return base ? base->Fonts() : nullptr;
}

const TAsphyreImages* TGuiControl::Images() const
{
    TGuiBase* base = Base();
    return base ? base->Images() : nullptr;
}

void TGuiControl::AttachLists()
{
    const TAsphyreFonts* fonts = Fonts();
    Font.SetList(fonts);
    DisabledFont.SetList(fonts);
}

void TGuiControl::AttachTree()
{
    AttachLists();
    for (auto& c : m_children)
        c->AttachTree();
}

TRect TGuiControl::GetScreenRect() const
{
    // A control at (10, 20) in a parent at (100, 50) under a root at (0, 0) starts at (110, 70).
    int x = Left(), y = Top();
    for (const TGuiControl* p = m_parent; p; p = p->m_parent) {
        x += p->Left();
        y += p->Top();
    }
    return { x, y, x + Width(), y + Height() };
}

TRect TGuiControl::GetClipRect() const
{
    TRect r = GetScreenRect();
    for (const TGuiControl* p = m_parent; p; p = p->m_parent)
        r = Intersect(r, p->GetScreenRect());
    return r;
}

bool TGuiControl::IsShowing() const
{
    for (const TGuiControl* c = this; c; c = c->m_parent)
        if (!c->Visible)
            return false;
    return true;
}

bool TGuiControl::IsReachable() const
{
    // Visibility is tested up to the root, but Enabled just on this control: a disabled parent
    // does not make its children unreachable.
    return Enabled && IsShowing();
}

void TGuiControl::SetFocus()
{
    // Relinks each ancestor to the branch leading here. This control's own focused child is left
    // alone, so the chain from the root may run on below it, and branches left behind remember
    // their inner focus.
    for (TGuiControl* c = this; c->m_parent; c = c->m_parent)
        c->m_parent->m_focus = c;
}

bool TGuiControl::IsFocused() const
{
    // Holds for each control on the chain, not just its end; a root passes without a test.
    for (const TGuiControl* c = this; c->m_parent; c = c->m_parent)
        if (c->m_parent->m_focus != c)
            return false;
    return true;
}

TGuiControl* TGuiControl::PickFocusable() const
{
    // Searches from the back of the z-order, so the rearmost candidate wins.
    for (auto& c : m_children)
        if (c->Visible && c->Enabled)
            return c.get();
    return nullptr;
}

void TGuiControl::HideHook()
{
    if (m_parent && m_parent->m_focus == this)
        m_parent->m_focus = m_parent->PickFocusable();
}

void TGuiControl::ShowHook()
{
    if (m_parent && !m_parent->m_focus)
        m_parent->m_focus = m_parent->PickFocusable();
}

void TGuiControl::SetVisible(bool visible)
{
    // The flag must change before the hook runs: PickFocusable could otherwise choose the control
    // being hidden, or pass over the one being shown.
    Visible = visible;
    if (visible)
        ShowHook();
    else
        HideHook();
}

void TGuiControl::BringToFront()
{
    if (!m_parent)
        return;
    auto& s = m_parent->m_children;
    int i = m_parent->IndexOf(this);
    // With children A B C D and B at index 1, the order becomes A C D B; the others keep their
    // relative order.
    if (i >= 0)
        std::rotate(s.begin() + i, s.begin() + i + 1, s.end());
}

void TGuiControl::SendToBack()
{
    if (!m_parent)
        return;
    auto& s = m_parent->m_children;
    int i = m_parent->IndexOf(this);
    if (i >= 0)
        std::rotate(s.begin(), s.begin() + i, s.begin() + i + 1);
}

bool TGuiControl::IsHovered() const
{
    TGuiBase* base = Base();
    return base && base->HoverControl() == this;
}

bool TGuiControl::IsPressed() const
{
    TGuiBase* base = Base();
    return base && base->PressedControl() == this && base->HoverControl() == this;
}

void TGuiControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TGuiControl::Update() { }

void TGuiControl::UpdateTree()
{
    if (!Visible)
        return;
    Update();
    // A tick may reorder or add children; index-based to stay valid.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->UpdateTree();
}

void TGuiControl::Draw(TAsphyreCanvas& canvas)
{
    TRect parentClip { 0, 0, 800, 600 };
    int px = 0, py = 0;
    // Drawing can start at any control: its ancestors supply the clip and origin that a full pass
    // would have handed down. A root starts from the whole picture.
    if (m_parent) {
        parentClip = m_parent->GetClipRect();
        TRect ps = m_parent->GetScreenRect();
        px = ps.Left;
        py = ps.Top;
    }
    DrawTree(canvas, parentClip, px, py);
}

void TGuiControl::DrawTree(TAsphyreCanvas& canvas, const TRect& parentClip, int parentLeft, int parentTop)
{
    if (!Visible)
        return;
    int x = parentLeft + Left(), y = parentTop + Top();
    TRect clip = Intersect({ x, y, x + Width(), y + Height() }, parentClip);
    // Nothing below can show either, as each child's clip is cut from this one.
    if (clip.Width() <= 0 || clip.Height() <= 0)
        return;
    // The canvas may still hold the clip of a control drawn earlier, so it is compared, and set if
    // different, before DoDraw.
    if (!SameRect(canvas.ClipRect(), clip))
        canvas.SetClipRect(clip);
    DoDraw(canvas);
    for (auto& c : m_children)
        c->DrawTree(canvas, clip, x, y);
}

void TGuiControl::DoDraw(TAsphyreCanvas&) { }

void TGuiControl::MouseEvent(int, int, int, int, uint8_t) { }

void TGuiControl::KeyEvent(int, int, uint8_t) { }

void TGuiControl::DescribeShared(TGuiPropertyTable& table, int id)
{
    using K = TGuiPropKind;
    switch (id) {
    case GuiProp::Name: table.Add(id, "name", K::Text, "The name the game finds the control by"); break;
    case GuiProp::Left: table.Add(id, "left", K::Integer, "Left edge, relative to the parent"); break;
    case GuiProp::Top: table.Add(id, "top", K::Integer, "Top edge, relative to the parent"); break;
    case GuiProp::Width: table.Add(id, "width", K::Integer, "Width in pixels"); break;
    case GuiProp::Height: table.Add(id, "height", K::Integer, "Height in pixels"); break;
    case GuiProp::Visible: table.Add(id, "visible", K::Boolean, "Whether the control is shown"); break;
    case GuiProp::Enabled: table.Add(id, "enabled", K::Boolean, "Whether the control reacts"); break;
    case GuiProp::Tag: table.Add(id, "tag", K::Integer, "A free number"); break;
    case GuiProp::Bkgrnd: table.Add(id, "bkgrnd", K::Fill, "The background"); break;
    case GuiProp::Border: table.Add(id, "border", K::Fill, "The outline"); break;
    case GuiProp::Selected: table.Add(id, "selected", K::Fill, "The look of a selected part"); break;
    case GuiProp::Font: table.Add(id, "font", K::Font, "The text font"); break;
    case GuiProp::DisabledFont: table.Add(id, "disabledfont", K::Font, "The text font while disabled"); break;
    default: break;
    }
}

void TGuiControl::DescribeProperties(TGuiPropertyTable& table) const
{
    table.ClassName = ClassName();
    // Fills and fonts are not listed for the base class; a derived class adds those it uses
    // through DescribeShared.
    for (int id : { GuiProp::Name, GuiProp::Left, GuiProp::Top, GuiProp::Width, GuiProp::Height,
             GuiProp::Visible, GuiProp::Enabled, GuiProp::Tag })
        DescribeShared(table, id);
}

const TGuiPropertyTable& TGuiControl::Properties() const
{
    return TGuiRegistry::Instance().TableFor(*this);
}

bool TGuiControl::GetProp(int id, TGuiValue& value) const
{
    switch (id) {
    case GuiProp::Name: value = Name; return true;
    case GuiProp::Left: value = Left(); return true;
    case GuiProp::Top: value = Top(); return true;
    case GuiProp::Width: value = Width(); return true;
    case GuiProp::Height: value = Height(); return true;
    case GuiProp::Visible: value = Visible; return true;
    case GuiProp::Enabled: value = Enabled; return true;
    case GuiProp::Tag: value = Tag; return true;
    default: return false;
    }
}

bool TGuiControl::SetProp(int id, const TGuiValue& value)
{
    const int* i = std::get_if<int>(&value);
    const bool* b = std::get_if<bool>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    switch (id) {
    case GuiProp::Name:
        if (!s) return false;
        Name = *s;
        return true;
    case GuiProp::Left:
    case GuiProp::Top:
        // Refuses what SetBoundsPart would clamp: 2000000 returns false and leaves the old
        // position, where SetBounds would store 1000000.
        if (!i || *i < -MaxCoordinate || *i > MaxCoordinate) return false;
        SetBoundsPart(id == GuiProp::Left ? bpLeft : bpTop, *i);
        return true;
    case GuiProp::Width:
    case GuiProp::Height:
        if (!i || *i < 0 || *i > MaxCoordinate) return false;
        SetBoundsPart(id == GuiProp::Width ? bpWidth : bpHeight, *i);
        return true;
    case GuiProp::Visible:
        if (!b) return false;
        Visible = *b; // loading runs no focus hooks
        return true;
    case GuiProp::Enabled:
        if (!b) return false;
        Enabled = *b;
        return true;
    case GuiProp::Tag:
        if (!i) return false;
        Tag = *i;
        return true;
    default:
        return false;
    }
}

bool TGuiControl::GetProp(std::string_view name, TGuiValue& value) const
{
    const TGuiProperty* p = Properties().Find(name);
    // The table turns the name into an id, and the virtual call lets a derived class answer for
    // its own ids; an unknown name gives false.
    return p && GetProp(p->Id, value);
}

bool TGuiControl::SetProp(std::string_view name, const TGuiValue& value)
{
    const TGuiProperty* p = Properties().Find(name);
    return p && SetProp(p->Id, value);
}

TGuiFill* TGuiControl::GetFill(int id)
{
    switch (id) {
    case GuiProp::Bkgrnd: return &Bkgrnd;
    case GuiProp::Border: return &Border;
    case GuiProp::Selected: return &Selected;
    default: return nullptr;
    }
}

bool TGuiControl::SetFill(int id, const TGuiFill& fill)
{
    // Finds the field through the virtual GetFill, so a class that adds a fill there can set it
    // here as well.
    TGuiFill* f = GetFill(id);
    if (!f)
        return false;
    *f = fill;
    return true;
}

TGuiFont* TGuiControl::GetFont(int id)
{
    switch (id) {
    case GuiProp::Font: return &Font;
    case GuiProp::DisabledFont: return &DisabledFont;
    default: return nullptr;
    }
}

bool TGuiControl::SetFont(int id, const TGuiFont& font)
{
    TGuiFont* f = GetFont(id);
    if (!f)
        return false;
    // Copies name and colours only: assigning the whole font would also bring the other font's
    // list and cached lookup.
    f->SetName(font.Name());
    f->Top = font.Top;
    f->Bottom = font.Bottom;
    return true;
}

} // namespace vosk
