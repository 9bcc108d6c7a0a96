#pragma once

#include <string>
#include <vector>

#include "platform/gui/TGuiControl.h"

namespace vosk {

namespace GuiProp {
constexpr int Items = 0xE000, ItemIndex = 0xE001, ItemHeight = 0xE002;
} // namespace GuiProp

// A list of text rows; a click selects the row under the pointer, Up/Down/Home/End move the
// selection while it has the focus, and the list scrolls to keep the selected row in view.
class TGuiListBox : public TGuiControl {
public:
    explicit TGuiListBox(TGuiControl* parent);
    const char* ClassName() const override { return "TGuiListBox"; }

    // Rows; after changing them directly call Changed() so the selection stays in range.
    std::vector<std::string> Items;
    // The selected row, -1 for none.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index); // out of range selects nothing; scrolls it into view
    void Changed();

    // Row height in pixels: the stored one, or the font's line height + 4 (20 without a font).
    int RowHeight() const;
    int VisibleRows() const;
    int TopRow() const { return m_topRow; }
    void SetTopRow(int row); // clamped so that the last page is full
    // Row under a picture point, -1 for none.
    int RowAt(int x, int y) const;
    // Screen rectangle of a row as drawn now (may lie outside the box when scrolled away).
    TRect RowRect(int row) const;

    void DescribeProperties(TGuiPropertyTable& table) const override;
    using TGuiControl::GetProp;
    using TGuiControl::SetProp;
    bool GetProp(int id, TGuiValue& value) const override;
    bool SetProp(int id, const TGuiValue& value) override;
    void DoDraw(TAsphyreCanvas& canvas) override;
    void MouseEvent(int x, int y, int event, int button, uint8_t shift) override;
    void KeyEvent(int key, int event, uint8_t shift) override;

private:
    int m_itemIndex = -1;
    int m_topRow = 0;
    int m_itemHeight = 0;
};

} // namespace vosk
