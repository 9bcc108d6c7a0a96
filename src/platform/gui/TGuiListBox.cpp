/*
 * Keeps the selected row and the first visible row valid while rows, row height and input change,
 * and draws the list from them. Clicks on rows, keys and properties all reach the selection
 * through SetItemIndex, and scrolling ends in SetTopRow, which does the clamping. Drawing and hit
 * testing share RowRect, VisibleRows and the inset, so a change to the layout must reach both or
 * clicks will land on the wrong row.
 */
#include "platform/gui/TGuiListBox.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/gui/GuiDraw.h"
#include "platform/gui/GuiLook.h"

namespace vosk {

namespace {

constexpr int Inset = 2;
constexpr int ScrollBarWidth = 8;
constexpr TColor TextColor = MakeColor(0xE8, 0xEE, 0xF8);

} // namespace

TGuiListBox::TGuiListBox(TGuiControl* parent) : TGuiControl(parent)
{
    SetBounds(0, 0, 200, 120);
    Bkgrnd = TGuiFill(true, MakeColor(0x0E, 0x18, 0x30, 0xE8));
    Border = TGuiFill(true, MakeColor(0x3A, 0x86, 0xFF));
    Selected = TGuiFill(true, MakeColor(0x2B, 0x5B, 0xA8), MakeColor(0x2B, 0x5B, 0xA8), MakeColor(0x1F, 0x3B, 0x73),
        MakeColor(0x1F, 0x3B, 0x73));
    Font = TGuiFont("", TextColor, TextColor);
    DisabledFont = TGuiFont("", GuiDraw::Fade(TextColor, 0.45f), GuiDraw::Fade(TextColor, 0.45f));
    AttachLists();
}

int TGuiListBox::RowHeight() const
{
    // A set height wins over the font. The result is always above zero, which VisibleRows and
    // RowAt need because they divide by it.
    if (m_itemHeight > 0)
        return m_itemHeight;
    int h = Font.TextHeight();
    return h > 0 ? h + 4 : 20;
}

int TGuiListBox::VisibleRows() const
{
    // Counts whole rows only: a box 120 high with rows of 20 shows (120 - 4) / 20 = 5. The minimum
    // of 1 keeps page steps from being zero in a very low box.
    return std::max(1, (Height() - 2 * Inset) / RowHeight());
}

void TGuiListBox::SetTopRow(int row)
{
    // With 12 rows and 5 visible the top row can be at most 7; a list that fits stays at 0.
    int maxTop = std::max(0, int(Items.size()) - VisibleRows());
    m_topRow = std::clamp(row, 0, maxTop);
}

void TGuiListBox::SetItemIndex(int index)
{
    // Even without a selection the top row is clamped again, because the list may have become
    // shorter.
    m_itemIndex = (index >= 0 && index < int(Items.size())) ? index : -1;
    if (m_itemIndex < 0) {
        SetTopRow(m_topRow);
        return;
    }
    // Scrolls no further than needed: with 5 rows visible from row 0, selecting row 7 makes row 3
    // the top, so row 7 is the last one shown.
    if (m_itemIndex < m_topRow)
        SetTopRow(m_itemIndex);
    else if (m_itemIndex >= m_topRow + VisibleRows())
        SetTopRow(m_itemIndex - VisibleRows() + 1);
    else
        SetTopRow(m_topRow);
}

void TGuiListBox::Changed()
{
    // Setting the same index again drops it if it is now past the end, and otherwise brings its
    // row back into view.
    SetItemIndex(m_itemIndex);
}

TRect TGuiListBox::RowRect(int row) const
{
    TRect s = GetScreenRect();
    int right = s.Right - Inset;
    // The scroll bar takes its width from the rows only when they do not all fit.
    if (int(Items.size()) > VisibleRows())
        right -= ScrollBarWidth;
    int top = s.Top + Inset + (row - m_topRow) * RowHeight();
    return { s.Left + Inset, top, right, top + RowHeight() };
}

int TGuiListBox::RowAt(int x, int y) const
{
    TRect inner = GuiDraw::Shrink(GetScreenRect(), Inset);
    if (x < inner.Left || y < inner.Top || y >= inner.Bottom)
        return -1;
    // Points on the scroll bar give -1, which is how MouseEvent gets past its row test to the
    // paging code.
    if (x >= RowRect(m_topRow).Right)
        return -1;
    int row = m_topRow + (y - inner.Top) / RowHeight();
    // Refuses the strip below the last whole row: in the box 120 high, the 16 pixels left after 5
    // rows would otherwise count as a sixth.
    if (row >= m_topRow + VisibleRows() || row >= int(Items.size()))
        return -1;
    return row;
}

void TGuiListBox::DescribeProperties(TGuiPropertyTable& table) const
{
    TGuiControl::DescribeProperties(table);
    table.Description = "TGuiListBox is a list of rows of which one can be selected.";
    DescribeShared(table, GuiProp::Bkgrnd);
    DescribeShared(table, GuiProp::Border);
    DescribeShared(table, GuiProp::Selected);
    DescribeShared(table, GuiProp::Font);
    DescribeShared(table, GuiProp::DisabledFont);
    using K = TGuiPropKind;
    table.Add(GuiProp::Items, "items", K::Strings, "The rows");
    table.Add(GuiProp::ItemIndex, "itemindex", K::Integer, "The selected row, -1 for none");
    table.Add(GuiProp::ItemHeight, "itemheight", K::Integer, "Row height in pixels, 0 for the font's");
}

bool TGuiListBox::GetProp(int id, TGuiValue& value) const
{
    switch (id) {
    case GuiProp::Items: value = Items; return true;
    case GuiProp::ItemIndex: value = m_itemIndex; return true;
    case GuiProp::ItemHeight: value = m_itemHeight; return true;
    default: return TGuiControl::GetProp(id, value);
    }
}

bool TGuiListBox::SetProp(int id, const TGuiValue& value)
{
    switch (id) {
    case GuiProp::Items:
        if (auto* v = std::get_if<std::vector<std::string>>(&value)) {
            Items = *v;
            Changed();
            return true;
        }
        return false;
    case GuiProp::ItemIndex:
        if (auto* i = std::get_if<int>(&value)) {
            // The index is checked against the rows held now, so the rows must be set first; on an
            // empty list any index becomes -1 and the call still returns true.
            SetItemIndex(*i);
            return true;
        }
        return false;
    case GuiProp::ItemHeight:
        if (auto* i = std::get_if<int>(&value); i && *i >= 0 && *i <= MaxCoordinate) {
            m_itemHeight = *i;
            Changed();
            return true;
        }
        return false;
    default:
        return TGuiControl::SetProp(id, value);
    }
}

void TGuiListBox::DoDraw(TAsphyreCanvas& canvas)
{
    TRect s = GetScreenRect();
    if (Bkgrnd.Visible)
        GuiDraw::RoundedRect(canvas, s, GuiLook::InsetRadius, Bkgrnd.Colors.C[0], Bkgrnd.Colors.C[3]);
    const TGuiFont& font = (!Enabled && DisabledFont.GetFont()) ? DisabledFont : Font;
    int rows = VisibleRows();
    int last = std::min(int(Items.size()), m_topRow + rows);
    int textH = font.TextHeight();
    for (int row = m_topRow; row < last; ++row) {
        TRect r = RowRect(row);
        if (row == m_itemIndex && Selected.Visible)
            canvas.FillQuad(GuiDraw::Quad(r), Selected.Colors, EffectBlend);
        font.TextOut(canvas, Items[row], float(r.Left + 4), float(r.Top + (r.Height() - textH) / 2));
    }
    if (int(Items.size()) > rows) {
        // The thumb shows the visible share of the rows and where it lies.
        TRect track { s.Right - Inset - ScrollBarWidth, s.Top + Inset, s.Right - Inset, s.Bottom - Inset };
        int n = int(Items.size());
        // The thumb is never lower than 6 pixels. For a track of 116 with 5 of 20 rows visible it
        // is 29, leaving a span of 87, and top row 5 of at most 15 puts it 29 below the track's
        // top. MouseEvent repeats this calculation, so the two must be changed together.
        int thumbH = std::max(6, track.Height() * rows / n);
        int span = track.Height() - thumbH;
        int maxTop = n - rows;
        int thumbTop = track.Top + (maxTop > 0 ? span * m_topRow / maxTop : 0);
        canvas.FillQuad(GuiDraw::Quad(track), Color4(MakeColor(0x0B, 0x10, 0x26, 0xC0)), EffectBlend);
        canvas.FillQuad(GuiDraw::Quad({ track.Left + 1, thumbTop, track.Right - 1, thumbTop + thumbH }),
            Color4(MakeColor(0x3A, 0x86, 0xFF)), EffectBlend);
    }
    if (Border.Visible)
        GuiDraw::RoundedRing(canvas, s, GuiLook::InsetRadius, 1, Border.Colors.C[0], Border.Colors.C[3]);
}

void TGuiListBox::MouseEvent(int x, int y, int event, int button, uint8_t)
{
    if (event != meDown || button != mbtLeft)
        return;
    int row = RowAt(x, y);
    if (row >= 0) {
        SetItemIndex(row);
        return;
    }
    // A click on the scroll bar moves a page towards it.
    TRect s = GetScreenRect();
    // Above the thumb goes back a page and below it forward; a click on the thumb itself does
    // nothing.
    if (int(Items.size()) > VisibleRows() && x >= s.Right - Inset - ScrollBarWidth && x < s.Right - Inset) {
        int n = int(Items.size()), rows = VisibleRows();
        int trackH = s.Height() - 2 * Inset;
        int thumbH = std::max(6, trackH * rows / n);
        int thumbTop = s.Top + Inset + (trackH - thumbH) * m_topRow / std::max(1, n - rows);
        if (y < thumbTop)
            SetTopRow(m_topRow - rows);
        else if (y >= thumbTop + thumbH)
            SetTopRow(m_topRow + rows);
    }
}

void TGuiListBox::KeyEvent(int key, int event, uint8_t)
{
    // An empty list has to leave here, since n - 1 below would be -1.
    if (event != keDown || Items.empty())
        return;
    int n = int(Items.size());
    int i = m_itemIndex;
    switch (key) {
    case VK::Up: i = i <= 0 ? 0 : i - 1; break;
    // With nothing selected, both Up and Down pick the first row.
    case VK::Down: i = i < 0 ? 0 : std::min(n - 1, i + 1); break;
    // The page keys count from row 0 when nothing is selected, so with 5 rows visible Next then
    // selects row 5, if there is one.
    case VK::Prior: i = std::max(0, (i < 0 ? 0 : i) - VisibleRows()); break;
    case VK::Next: i = std::min(n - 1, (i < 0 ? 0 : i) + VisibleRows()); break;
    case VK::Home: i = 0; break;
    case VK::End: i = n - 1; break;
    default: return;
    }
    // Called even if the index is unchanged, which scrolls the selected row back into view after
    // paging with the mouse.
    SetItemIndex(i);
}

} // namespace vosk
