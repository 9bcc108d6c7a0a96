/*
 * Implements a one-line text box with two ways of working, chosen by Tag: 0 edits free text, 1
 * captures a single key for a key setting. Events change Text and Caret, and the scrolling helpers
 * then adjust Scroll so that the caret's cell is in view; drawing uses the same cell measurements.
 * In capture mode the box takes its key out of FreeKeys and gives it back when clicked, so boxes
 * sharing one FreeKeys cannot hold the same key. Edit boxes under one parent are also linked by
 * TabOrder, which the Tab key follows.
 */
#include "screens/TGuiEdit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Shell.h"
#include "platform/TAsphyreFont.h"
#include "platform/gui/GuiDraw.h"
#include "platform/gui/GuiLook.h"
#include "platform/gui/TGuiRegistry.h"
#include "screens/KeySets.h"

namespace vosk {

namespace {

// Registered whenever the game links the edit box; tools call TGuiEdit::Register themselves.
const bool g_registered = (TGuiEdit::Register(), true);

constexpr int KeyBackspace = 8, KeyTab = 9, KeyEnd = 35, KeyHome = 36, KeyLeft = 37, KeyRight = 39,
              KeyDelete = 46, KeyV = 86;
constexpr uint8_t CtrlBit = 4;

// An all-zero rectangle is how CharRectFor says that there is no font. A measured cell has Top 2,
// so the two cannot be confused.
bool IsNone(const TRect& r)
{
    return r.Left == 0 && r.Top == 0 && r.Right == 0 && r.Bottom == 0;
}

bool Positive(const TRect& r)
{
    return r.Width() > 0 && r.Height() > 0;
}

TRect Intersect(const TRect& a, const TRect& b)
{
    return { std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom) };
}

uint8_t UpperCase(uint32_t code)
{
    uint8_t c = uint8_t(code);
    return (c >= 'a' && c <= 'z') ? uint8_t(c - 'a' + 'A') : c;
}

// Stops at the largest int, since going past it is undefined for a signed value.
int Increment(int v)
{
    return v == INT_MAX ? v : v + 1;
}

TPoint4 Quad(const TRect& r)
{
    return PointRect(float(r.Left), float(r.Top), float(r.Width()), float(r.Height()));
}

} // namespace

void TGuiEdit::Register()
{
    (void)g_registered;
    RegisterGuiClass<TGuiEdit>("TGuiEdit");
}

TGuiEdit::TGuiEdit(TGuiControl* parent) : TGuiControl(parent), m_lastKey(std::make_unique<uint32_t>(0))
{
    Selector = TGuiFill(true, 0x80D67563);
    SetBoundsPart(bpWidth, 100);
    SetBoundsPart(bpHeight, 20);
    Bkgrnd = TGuiFill(true, 0xFFF3E7E4, 0xFFF5E4DF, 0xFFFFF3EF, 0xFFFFFFFF);
    Border = TGuiFill(true, 0xFFB99D7F);
    Selected = TGuiFill(true, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFD5D5, 0xFFFFD5D5);
    Font.Top = Font.Bottom = 0xFFC56A31;
    DisabledFont.Top = DisabledFont.Bottom = 0xFF5F6B70;
    NextTabOrder();
}

TGuiEdit::~TGuiEdit() = default;

// --- properties ----------------------------------------------------------------------------

void TGuiEdit::DescribeProperties(TGuiPropertyTable& table) const
{
    TGuiControl::DescribeProperties(table);
    table.ClassName = "TGuiEdit";
    table.Description = "TGuiEdit is a simple box with editable text.";
    DescribeShared(table, GuiProp::Bkgrnd);
    DescribeShared(table, GuiProp::Border);
    DescribeShared(table, GuiProp::Font);
    DescribeShared(table, GuiProp::DisabledFont);
    using K = TGuiPropKind;
    table.Add(GuiProp::EditText, "Text", K::Text, "The initial text");
    table.Add(GuiProp::ReadOnly, "ReadOnly", K::Boolean, "Whether the text can be edited by user");
    table.Add(GuiProp::TextAdjust, "TextAdjust", K::Integer, "The vertical adjustment of visible text");
    table.Add(GuiProp::BlinkTicks, "BlinkTicks", K::Integer, "The interval at which the selector blinks");
    table.Add(GuiProp::Selector, "Selector", K::Fill, "The visible style of text selector");
    table.Add(GuiProp::MaxLength, "MaxLength", K::Integer, "The maximum length of editable text");
    table.Add(GuiProp::TabOrder, "TabOrder", K::Integer, "The order in which this control is selected by TAB key");
}

bool TGuiEdit::GetProp(int id, TGuiValue& value) const
{
    switch (id) {
    case GuiProp::EditText: value = Text; return true;
    case GuiProp::ReadOnly: value = ReadOnly; return true;
    case GuiProp::TextAdjust: value = TextAdjust; return true;
    case GuiProp::BlinkTicks: value = BlinkTicks; return true;
    case GuiProp::MaxLength: value = MaxLength; return true;
    case GuiProp::TabOrder: value = TabOrder; return true;
    default: return TGuiControl::GetProp(id, value);
    }
}

bool TGuiEdit::SetProp(int id, const TGuiValue& value)
{
    // A value of another kind leaves its pointer null, and the matching case then returns false
    // without changing anything.
    const int* i = std::get_if<int>(&value);
    const bool* b = std::get_if<bool>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    switch (id) {
    case GuiProp::EditText:
        if (!s) return false;
        // Text, MaxLength and TabOrder go through their setters because other state depends on
        // them: the caret, the length of the text and the neighbours' order.
        SetText(*s);
        return true;
    case GuiProp::ReadOnly:
        if (!b) return false;
        ReadOnly = *b;
        return true;
    case GuiProp::TextAdjust:
        if (!i || *i < -MaxCoordinate || *i > MaxCoordinate) return false;
        TextAdjust = *i;
        return true;
    case GuiProp::BlinkTicks:
        if (!i) return false;
        BlinkTicks = *i;
        return true;
    case GuiProp::MaxLength:
        if (!i) return false;
        SetMaxLength(*i);
        return true;
    case GuiProp::TabOrder:
        if (!i) return false;
        SetTabOrder(*i);
        return true;
    default:
        return TGuiControl::SetProp(id, value);
    }
}

TGuiFill* TGuiEdit::GetFill(int id)
{
    return id == GuiProp::Selector ? &Selector : TGuiControl::GetFill(id);
}

bool TGuiEdit::SetFill(int id, const TGuiFill& fill)
{
    if (id == GuiProp::Selector) {
        Selector = fill;
        return true;
    }
    return TGuiControl::SetFill(id, fill);
}

// --- text, limit and tab order -------------------------------------------------------------

void TGuiEdit::FireChange()
{
    if (OnChange)
        OnChange(this);
}

void TGuiEdit::SetText(const std::string& newText)
{
    // Compared before the assignment, and with the text as given rather than as cut by MaxLength.
    bool changed = newText != Text;
    Text = newText;
    // A MaxLength of 0 or less means no limit.
    if (MaxLength > 0 && int(Text.size()) > MaxLength)
        Text.resize(size_t(MaxLength));
    // The caret goes to the end of the new text, so an old position cannot lie beyond it.
    Caret = int(Text.size());
    KeepCaretVisible();
    if (changed)
        FireChange();
}

// Cuts text that is already too long, without calling OnChange. With ten characters, the caret at
// 9 and a new limit of 6, the caret moves to 6.
void TGuiEdit::SetMaxLength(int value)
{
    MaxLength = value;
    if (value > 0 && int(Text.size()) > value) {
        Text.resize(size_t(value));
        Caret = std::min(Caret, int(Text.size()));
    }
}

// Takes the number after the highest one among the sibling edit boxes: with 0 and 3 present,
// TabOrder becomes 1 and then 4. Without a parent or siblings it is 0.
void TGuiEdit::NextTabOrder()
{
    TabOrder = 0;
    TGuiControl* parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        auto* other = dynamic_cast<TGuiEdit*>(parent->Child(i));
        if (other && other != this && other->TabOrder >= TabOrder)
            TabOrder = Increment(other->TabOrder);
    }
}

// A sibling that already has the number moves up by one through this same method, which may push
// the next in turn. Setting 1 while others hold 1 and 2 leaves them at 2 and 3; gaps in the
// numbering stop the chain.
void TGuiEdit::SetTabOrder(int value)
{
    TabOrder = value;
    TGuiControl* parent = Parent();
    if (!parent)
        return;
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        auto* other = dynamic_cast<TGuiEdit*>(parent->Child(i));
        // At the top of the range a conflict cannot move up; leaving it ends the chain.
        if (other && other != this && other->TabOrder == TabOrder && other->TabOrder < INT_MAX)
            other->SetTabOrder(other->TabOrder + 1);
    }
}

// Looks for the sibling with the smallest higher TabOrder and wraps round to the lowest when there
// is none. With orders 1, 4 and 7, box 4 leads to 7 and box 7 to 1.
void TGuiEdit::FocusNextEdit()
{
    TGuiControl* parent = Parent();
    if (!parent)
        return;
    TGuiEdit* next = nullptr;
    long long bestGap = 0;
    TGuiEdit* lowest = nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        auto* e = dynamic_cast<TGuiEdit*>(parent->Child(i));
        if (!e)
            continue;
        // This box counts here too, so an edit box on its own hands the focus to itself.
        if (!lowest || e->TabOrder < lowest->TabOrder)
            lowest = e;
        if (e == this)
            continue;
        // Worked out in long long, as the difference of two ints can be too large for an int.
        long long gap = (long long)e->TabOrder - TabOrder;
        if (gap > 0 && (!next || gap < bestGap)) {
            next = e;
            bestGap = gap;
        }
    }
    if (TGuiEdit* target = next ? next : lowest)
        target->SetFocus();
}

// --- metrics and scrolling -----------------------------------------------------------------

TRect TGuiEdit::CharRectFor(const TGuiFont& font, int index) const
{
    // The cell is measured from the control's left and top edges and takes no account of Scroll;
    // callers subtract that themselves.
    TAsphyreFont* f = font.GetFont();
    if (!f)
        return {};
    int len = int(Text.size());
    index = std::max(index, 0);
    // Measures the first n characters, with n held to the text's length, so an index past the end
    // gives the end position.
    auto width = [&](int n) { return int(std::lrint(f->TextWidth(std::string_view(Text).substr(0, size_t(std::min(n, len)))))); };
    TRect r;
    r.Left = width(index) + 2;
    // A character's cell runs to where the next one begins, less the font's spacing. Past the last
    // character there is nothing to measure, so the caret's cell is half the control's height: 10
    // pixels in a box 20 high.
    if (index < len)
        r.Right = width(index + 1) - int(std::lrint(f->Interleave)) + 2;
    else
        r.Right = r.Left + Height() / 2;
    r.Top = 2;
    r.Bottom = Height() - 2;
    return r;
}

TRect TGuiEdit::CharRect(int index) const
{
    return CharRectFor(Font, index);
}

void TGuiEdit::SetScroll(int value)
{
    Scroll = value;
    TAsphyreFont* f = Font.GetFont();
    if (!f)
        return;
    // The furthest scroll leaves room for the caret's cell after the text and 2 pixels on each
    // side. Text 150 wide in a box 100 by 20 gives 150 + 4 + 10 - 100 = 64.
    int max = int(std::lrint(f->TextWidth(Text))) + 4 + Height() / 2 - Width();
    if (Scroll > max)
        Scroll = max;
    // This check has to come last: for short text max is negative, and the step above would
    // otherwise leave Scroll below 0.
    if (Scroll < 0)
        Scroll = 0;
}

// Places the right edge of the cell 2 pixels inside the box's right side, within the limits of
// SetScroll.
void TGuiEdit::ScrollToRight(int index)
{
    TRect r = CharRect(index);
    if (!IsNone(r))
        SetScroll(r.Right - Width() + 2);
}

void TGuiEdit::ScrollToLeft(int index)
{
    TRect r = CharRect(index);
    if (!IsNone(r))
        SetScroll(r.Left - 2);
}

// A cell that is only partly in view counts as hidden. Without a font the answer is false, so
// callers do not scroll.
bool TGuiEdit::CaretHidden() const
{
    TRect r = CharRect(Caret);
    if (IsNone(r))
        return false;
    TRect s = GetScreenRect();
    int shift = s.Left - Scroll;
    int left = r.Left + shift, right = r.Right + shift;
    int visible = std::min(right, s.Right) - std::max(left, s.Left);
    return visible < right - left;
}

void TGuiEdit::KeepCaretVisible()
{
    if (CaretHidden())
        ScrollToRight(Caret);
}

void TGuiEdit::CaretFromPoint(int x, int y)
{
    TRect s = GetScreenRect();
    int lx = x - s.Left, ly = y - s.Top;
    int len = int(Text.size());
    // A point that hits no cell, such as one beyond the text, puts the caret at the end.
    int caret = len;
    for (int i = 0; i <= len; ++i) {
        TRect r = CharRect(i);
        // Without a font there are no cells to compare, and the caret stays where it was.
        if (IsNone(r))
            return;
        // Cells are in text coordinates, so they are shifted by Scroll to match what is on screen.
        r.Left -= Scroll;
        r.Right -= Scroll;
        if (lx >= r.Left && lx <= r.Right && ly >= r.Top && ly <= r.Bottom) {
            caret = i;
            break;
        }
    }
    Caret = caret;
    if (CaretHidden()) {
        // The line is scrolled so that the cell comes fully into view on the side of the box that
        // was clicked.
        if (lx < Width() / 2)
            ScrollToLeft(Caret);
        else
            ScrollToRight(Caret);
    }
}

// Trims blanks and control characters at both ends, then drops every byte outside 32 to 126. A tab
// between a and b gives "ab", and pasted lines are joined into one.
void TGuiEdit::FilterText(std::string& text)
{
    size_t first = 0, last = text.size();
    // Without the cast, bytes of 128 and up could be negative and be trimmed as if they were
    // blanks.
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    std::string out;
    out.reserve(last - first);
    for (size_t i = first; i < last; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c <= 126)
            out.push_back(char(c));
    }
    text = std::move(out);
}

std::string TGuiEdit::KeyName(uint32_t code)
{
    // Key codes are looked up before characters, because some numbers mean both: 37 is the Left
    // key here, but also the percent sign in ASCII.
    switch (code) {
    case 9: return "Tab";
    case 16: return "Shift";
    case 17: return "Ctrl";
    case 32: return "Space";
    case 33: return "PageUp";
    case 34: return "PageDown";
    case 35: return "End";
    case 36: return "Home";
    case 37: return "Left";
    case 38: return "Up";
    case 39: return "Right";
    case 40: return "Down";
    case 45: return "Insert";
    case 46: return "Delete";
    default: break;
    }
    uint8_t low = uint8_t(code);
    if (CharKeySet.test(low))
        return std::string(1, char(low));
    // An empty name means that the key is neither listed above nor in CharKeySet.
    return {};
}

// --- capture-mode key bookkeeping ----------------------------------------------------------

std::string TGuiEdit::LastKeyName() const
{
    // The flag settles what the number alone cannot: a typed character 37 would otherwise be named
    // "Left".
    if (m_lastKeyIsChar)
        return std::string(1, char(uint8_t(*m_lastKey)));
    return KeyName(*m_lastKey);
}

// With true the last key becomes free again, with false it is taken. The key goes to the same set,
// Special or Chars, that KeyCapture took it from.
void TGuiEdit::ReturnLastKey(bool giveBack)
{
    if (!FreeKeys)
        return;
    uint32_t code = *m_lastKey;
    // The range is checked before the lookup, as the code may be any 32-bit number.
    if (!m_lastKeyIsChar && code <= 255 && SpecialKeySet.test(code)) {
        FreeKeys->Special.set(code, giveBack);
        return;
    }
    uint8_t c = UpperCase(code);
    if (CharKeySet.test(c))
        FreeKeys->Chars.set(c, giveBack);
}

// Both paths of KeyCapture call this last, after the key is stored and taken out of FreeKeys.
void TGuiEdit::HandOverFocus()
{
    HideHook();
    ShowHook();
}

// --- events --------------------------------------------------------------------------------

void TGuiEdit::Update()
{
    // DrawCaret divides this counter by BlinkTicks to find the blink phase, so the caret stops
    // blinking if it ever reaches the largest int.
    BlinkCounter = Increment(BlinkCounter);
}

void TGuiEdit::MouseEvent(int x, int y, int event, int button, uint8_t)
{
    if (event != meDown || button != mbtLeft)
        return;
    if (Tag == 0) {
        CaretFromPoint(x, y);
    } else if (Tag == 1) {
        // The key is given back before the text is cleared. m_lastKey keeps its value, which lets
        // DrawCapture restore the key if the box loses the focus with no new one chosen.
        ReturnLastKey(true);
        SetText("");
    }
}

void TGuiEdit::KeyEvent(int key, int event, uint8_t shift)
{
    if (Tag == 0)
        KeyEntry(key, event, shift);
    else if (Tag == 1)
        KeyCapture(key, event);
}

// Editing and movement keys come as keDown, printable characters and Tab as keChar. ReadOnly
// blocks changes to the text, but the caret can still be moved.
void TGuiEdit::KeyEntry(int key, int event, uint8_t shift)
{
    const int len = int(Text.size());
    if (event == keDown) {
        switch (key) {
        case KeyBackspace:
            if (ReadOnly)
                return;
            if (Caret > 0 && Caret <= len) {
                Text.erase(size_t(Caret - 1), 1);
                --Caret;
            }
            KeepCaretVisible();
            FireChange();
            return;
        case KeyEnd:
            Caret = len;
            KeepCaretVisible();
            return;
        case KeyHome:
            Caret = 0;
            // Moves to the left bring the cell in at the left side, while KeepCaretVisible would
            // bring it in at the right.
            if (CaretHidden())
                ScrollToLeft(Caret);
            return;
        case KeyLeft:
            if (Caret > 0)
                --Caret;
            if (CaretHidden())
                ScrollToLeft(Caret);
            return;
        case KeyRight:
            if (Caret < len)
                ++Caret;
            KeepCaretVisible();
            return;
        case KeyDelete:
            if (ReadOnly)
                return;
            if (Caret >= 0 && Caret < len)
                Text.erase(size_t(Caret), 1);
            FireChange();
            return;
        case KeyV: {
            // A plain V does nothing here; its letter comes separately as keChar.
            if (!(shift & CtrlBit) || ReadOnly)
                return;
            std::string pasted = GetClipboardText();
            FilterText(pasted);
            // The caret is held within the text first, since insert throws when the position is
            // past the end.
            int at = std::clamp(Caret, 0, len);
            Text.insert(size_t(at), pasted);
            Caret = at + int(pasted.size());
            // The limit cuts the end of the whole line, not the pasted part: "XYZ" pasted after
            // "ab" in "abcd" with a limit of 5 leaves "abXYZ", and the caret stays at 5.
            if (MaxLength > 0 && int(Text.size()) > MaxLength) {
                Text.resize(size_t(MaxLength));
                Caret = std::min(Caret, int(Text.size()));
            }
            KeepCaretVisible();
            FireChange();
            return;
        }
        default:
            return;
        }
    }
    if (event != keChar || ReadOnly)
        return;
    if (key >= 32 && key <= 126) {
        // At the limit a typed character is ignored, so unlike a paste it never pushes out the end
        // of the line.
        if (MaxLength > 0 && len >= MaxLength)
            return;
        int at = std::clamp(Caret, 0, len);
        Text.insert(size_t(at), 1, char(key));
        Caret = at + 1;
        KeepCaretVisible();
        FireChange();
    } else if (key == KeyTab) {
        FocusNextEdit();
    }
}

void TGuiEdit::KeyCapture(int key, int event)
{
    const int len = int(Text.size());
    if (event == keDown) {
        // The range test must come before the lookup, which is indexed by key. A key that is no
        // longer free is ignored.
        if (key < 0 || key > 255 || !FreeKeys || !FreeKeys->Special.test(size_t(key)))
            return;
        std::string name = KeyName(uint32_t(key));
        int at = std::clamp(Caret, 0, len);
        Text.insert(size_t(at), name);
        Caret = at + int(name.size());
        *m_lastKey = uint32_t(key);
        // Recorded with the code so that LastKeyName and ReturnLastKey read it as a key and not as
        // a character.
        m_lastKeyIsChar = false;
        FreeKeys->Special.reset(size_t(key));
        HandOverFocus();
        return;
    }
    if (event != keChar || ReadOnly || !FreeKeys)
        return;
    // Letters are stored in upper case, so a and A count as the same key.
    uint8_t c = UpperCase(uint32_t(key));
    if (!FreeKeys->Chars.test(c))
        return;
    int at = std::clamp(Caret, 0, len);
    Text.insert(size_t(at), 1, char(c));
    Caret = at + 1;
    FireChange();
    // Taken out of the free set so that another box using the same FreeKeys will refuse this
    // character.
    FreeKeys->Chars.reset(c);
    *m_lastKey = c;
    m_lastKeyIsChar = true;
    HandOverFocus();
}

// --- drawing -------------------------------------------------------------------------------

void TGuiEdit::DoDraw(TAsphyreCanvas& canvas)
{
    if (Tag == 0)
        DrawEntry(canvas);
    else if (Tag == 1)
        DrawCapture(canvas);
}

void TGuiEdit::DrawEntry(TAsphyreCanvas& canvas)
{
    const TRect s = GetScreenRect();
    if (Bkgrnd.Visible)
        GuiDraw::RoundedRect(canvas, s, GuiLook::InsetRadius, Bkgrnd.Colors.C[0], Bkgrnd.Colors.C[3]);
    const TGuiFont& font = Enabled ? Font : DisabledFont;
    if (TAsphyreFont* f = font.GetFont()) {
        // The text is clipped to 2 pixels inside the box and also to the control's own clip area,
        // so a scrolled line does not run over the edge.
        TRect v = Intersect({ s.Left + 2, s.Top + 2, s.Right - 2, s.Bottom - 2 }, GetClipRect());
        if (Positive(v)) {
            TRect saved = canvas.ClipRect();
            canvas.SetClipRect(v);
            int h = int(std::lrint(f->TextHeight()));
            // Centres the line: a box 20 high with text 14 high starts it 3 pixels down, before
            // TextAdjust.
            int y = h > 0 ? s.Top + (s.Height() - h) / 2 + TextAdjust : s.Top + h + TextAdjust;
            f->TextOut(canvas, Text, float(s.Left + 2 - Scroll), float(y), font.Top, font.Bottom);
            // The clip is put back before the caret is drawn; DrawCaret cuts its quad to the box
            // by itself.
            canvas.SetClipRect(saved);
            if (IsFocused() && Enabled)
                DrawCaret(canvas, s, font);
        }
    }
    DrawWellEdge(canvas, s);
}

void TGuiEdit::DrawCapture(TAsphyreCanvas& canvas)
{
    const TRect s = GetScreenRect();
    if (Bkgrnd.Visible)
        GuiDraw::RoundedRect(canvas, s, GuiLook::InsetRadius, Bkgrnd.Colors.C[0], Bkgrnd.Colors.C[3]);
    // A box that was cleared by a click and then lost the focus gets its last key back and takes
    // it from FreeKeys again. This comes before the font test, so it does not depend on the text
    // being drawable. SetText may call OnChange from here, during drawing.
    if (!IsFocused() && Text.empty()) {
        SetText(LastKeyName());
        ReturnLastKey(false);
    }
    TAsphyreFont* f = Font.GetFont();
    if (!f)
        return;
    TRect v = Intersect({ s.Left + 2, s.Top + 2, s.Right - 2, s.Bottom - 2 }, GetClipRect());
    if (!Positive(v))
        return;
    TRect saved = canvas.ClipRect();
    canvas.SetClipRect(v);
    int h = int(std::lrint(f->TextHeight()));
    float w = f->TextWidth(Text);
    int y = h > 0 ? s.Top + (s.Height() - h) / 2 + TextAdjust : s.Top + h + TextAdjust;
    // Centres the name across the box: with a width of 100, text 30 wide and no scroll, it starts
    // 35 pixels in.
    float x = float(s.Left - Scroll) + float(s.Width()) / 2.0f - w / 2.0f;
    f->TextOut(canvas, Text, x, float(y), Font.Top, Font.Bottom);
    canvas.SetClipRect(saved);
    // In capture mode DrawCaret fills the whole rectangle it is given, so it is passed one that is
    // 4 pixels narrower on each side.
    if (IsFocused() && Enabled)
        DrawCaret(canvas, { s.Left + 4, s.Top, s.Right - 4, s.Bottom }, Font);
}

// The entry box is a well like the list boxes' and gauges': over its rounded background, a
// sunken inner line in the background's colours turned over and the border along the outline,
// both drawn after the text so that they stay crisp over a scrolled line.
void TGuiEdit::DrawWellEdge(TAsphyreCanvas& canvas, const TRect& s) const
{
    if (Bkgrnd.Visible)
        GuiDraw::RoundedRing(canvas, GuiDraw::Shrink(s, 1), GuiLook::InsetRadius - 1, 1, Bkgrnd.Colors.C[3], Bkgrnd.Colors.C[0]);
    if (Border.Visible)
        GuiDraw::RoundedRing(canvas, s, GuiLook::InsetRadius, 1, Border.Colors.C[0], Border.Colors.C[3]);
}

void TGuiEdit::DrawCaret(TAsphyreCanvas& canvas, const TRect& s, const TGuiFont& font)
{
    TRect c = CharRectFor(font, Caret);
    TRect cell { s.Left + c.Left - Scroll, s.Top + TextAdjust + 2, s.Left + c.Right - Scroll, s.Bottom + TextAdjust - 2 };
    cell = Intersect(cell, s);
    // Tested in both modes: in capture mode too, nothing is filled when the caret's cell lies
    // outside the rectangle.
    if (!Positive(cell))
        return;
    // With BlinkTicks at 8 the caret shows for counts 0 to 7 and is hidden for 8 to 15. A value of
    // 0 means a steady caret and must be tested first, as it would divide by zero.
    if (BlinkTicks != 0 && (BlinkCounter / BlinkTicks) % 2 != 0)
        return;
    canvas.FillQuad(Quad(Tag == 1 ? s : cell), Selector.Colors, EffectBlend);
}

} // namespace vosk
