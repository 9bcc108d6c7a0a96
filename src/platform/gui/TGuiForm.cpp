/*
 * Draws a form as one glass panel out of its two fills; both start switched off, so a new form
 * paints nothing of its own.
 */
#include "platform/gui/TGuiForm.h"

#include "platform/gui/GuiDraw.h"

namespace vosk {

TGuiForm::TGuiForm(TGuiControl* parent) : TGuiControl(parent)
{
    SetBounds(0, 0, 800, 600);
    Bkgrnd = TGuiFill(false, MakeColor(0x14, 0x21, 0x3D, 0xD8));
    Border = TGuiFill(false, MakeColor(0x3A, 0x86, 0xFF));
}

void TGuiForm::DescribeProperties(TGuiPropertyTable& table) const
{
    TGuiControl::DescribeProperties(table);
    table.Description = "TGuiForm is a panel holding the controls of one screen.";
    DescribeShared(table, GuiProp::Bkgrnd);
    DescribeShared(table, GuiProp::Border);
}

void TGuiForm::DoDraw(TAsphyreCanvas& canvas)
{
    // One visible fill is enough, and GlassForm receives both with their flags.
    if (Bkgrnd.Visible || Border.Visible)
        GuiDraw::GlassForm(canvas, GetScreenRect(), Bkgrnd, Border);
}

} // namespace vosk
