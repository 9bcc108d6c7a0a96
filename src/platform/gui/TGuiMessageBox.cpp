#include "platform/gui/TGuiMessageBox.h"

#include "platform/gui/GuiLook.h"
#include "platform/gui/TGuiButton.h"
#include "platform/gui/TGuiForm.h"
#include "platform/gui/TGuiLabel.h"

namespace vosk {

namespace {

constexpr TColor Rgb(uint32_t v, uint8_t alpha = 255)
{
    return MakeColor(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), alpha);
}

// The look and the place of the game's questions in the UI file (the exit question, the
// clear-scores question): the right-hand column, clear of the characters' faces. Unlike them
// the box stands over another form (the main menu, the high-score table), so its glass lets
// less through: the controls behind would read through it.
constexpr int Left = 420, Top = 222, Width = 340, Height = 190;
constexpr TColor GlassTop = Rgb(0x1B2C52, 0xF8), GlassBottom = Rgb(0x0E1830, 0xFC);
constexpr TColor Edge = Rgb(0x3A86FF);
constexpr TColor HeadingTop = Rgb(0xFFFFFF), HeadingBottom = Rgb(0xBFD4FF);
constexpr TColor TextColor = Rgb(0xE8EEF8);

// A centred line of text on the form, within Bounds (relative to the form).
TGuiLabel* AddLabel(TGuiForm& form, const char* name, const TRect& bounds, const TGuiFont& font, const std::string& text)
{
    auto* label = new TGuiLabel(&form); // owned by the form
    label->Name = name;
    label->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    label->Alignment = TGuiAlignment::Center;
    label->Font = font;
    label->SetText(text);
    return label;
}

bool Answers(uint16_t key)
{
    return key == VK::Return || key == VK::Escape || key == VK::Space;
}

} // namespace

TGuiMessageBox::TGuiMessageBox(const std::string& caption, const std::string& text)
{
    // Owned by their parents from here on.
    m_form = new TGuiForm(&m_gui.Taskbar());
    m_form->Name = FormName;
    m_form->SetBounds(Left, Top, Width, Height);
    m_form->Bkgrnd = TGuiFill(true, GlassTop, GlassTop, GlassBottom, GlassBottom);
    m_form->Border = TGuiFill(true, Edge);

    m_caption = AddLabel(*m_form, CaptionName, { 10, 14, 330, 54 }, TGuiFont("gui_heading", HeadingTop, HeadingBottom), caption);
    m_text = AddLabel(*m_form, TextName, { 16, 62, 324, 86 }, TGuiFont("gui_label", TextColor, TextColor), text);

    m_button = new TGuiButton(m_form);
    m_button->Name = ButtonName;
    m_button->SetBounds((Width - 146) / 2, 138, 146, 36);
    m_button->Caption = "OK";
    m_button->Font = TGuiFont("gui_button", Rgb(GuiLook::CaptionTop), Rgb(GuiLook::CaptionBottom));
    m_button->OnClick = [this](TGuiControl*) { m_answered = true; };
    m_button->SetFocus();
}

void TGuiMessageBox::Attach(TAsphyreCanvas* canvas, const TAsphyreImages* images, const TAsphyreFonts* fonts)
{
    m_gui.Attach(canvas, images, fonts);
}

const std::string& TGuiMessageBox::Caption() const
{
    return m_caption->Text;
}

const std::string& TGuiMessageBox::Text() const
{
    return m_text->Text;
}

void TGuiMessageBox::Update()
{
    m_gui.Update();
}

void TGuiMessageBox::Draw()
{
    m_gui.Draw();
}

void TGuiMessageBox::MouseDown(int x, int y, TMouseButton button, uint8_t shift)
{
    m_gui.MouseDown(x, y, button, shift);
}

void TGuiMessageBox::MouseUp(int x, int y, TMouseButton button, uint8_t shift)
{
    m_gui.MouseUp(x, y, button, shift);
}

void TGuiMessageBox::MouseMove(int x, int y, uint8_t shift)
{
    m_gui.MouseMove(x, y, TMouseButton::mbLeft, shift);
}

void TGuiMessageBox::KeyDown(uint16_t key, uint8_t shift)
{
    if (key < m_keysDown.size())
        m_keysDown.set(key);
    m_gui.KeyDown(key, shift);
}

void TGuiMessageBox::KeyUp(uint16_t key, uint8_t shift)
{
    m_gui.KeyUp(key, shift);
    if (key >= m_keysDown.size() || !m_keysDown.test(key))
        return;
    m_keysDown.reset(key);
    if (Answers(key))
        m_answered = true;
}

} // namespace vosk
