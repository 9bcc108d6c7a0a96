#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/gui/TGuiButton.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"

namespace vosk {

namespace {

// An on/off button shows its state by its glyph pattern whatever the pointer does.
void ShowSwitch(const char* name, bool on)
{
    if (auto* button = dynamic_cast<TGuiButton*>(FindScreenControl(name))) {
        const int pattern = on ? 0 : 1;
        button->NormalGlyph = pattern;
        button->ClickedGlyph = pattern;
        button->DisabledGlyph = pattern;
    }
}

} // namespace

void EnterGraphics()
{
    GameState = gsGraphics;
    ShowScreenForm("scr_graphics");
    // The game always starts in a window, whatever the settings file asked for, so the switch
    // shows the display's real mode rather than the saved flag.
    ShowSwitch("b_fullscreen", !Form1->Device.Windowed());
    ShowSwitch("b_antialias", UseAntialias);
}

void RenderGraphics()
{
    if (Form1->KeyReleased[27])
        b_graphics_backClick();
    RenderMenuFrame(true);
}

void LeaveGraphics()
{
    HideScreenForm("scr_graphics");
}

void b_graphics_backClick()
{
    Form1->PlaySound("check");
    LeaveScreen(gsGraphics);
    EnterScreen(gsOptions);
}

void b_fullscreenClick()
{
    TForm1& form = *Form1;
    form.PlaySound("check");
    TAsphyreDevice& device = form.Device;
    device.SetWindowed(!device.Windowed());
    if (device.Windowed()) {
        form.PlaceWindow();
    } else {
        WindowFrameX = 0;
        WindowFrameY = 0;
    }
    // A switch the display refused leaves the flag on the mode in use.
    UseFullScreen = !device.Windowed();
    ShowSwitch("b_fullscreen", UseFullScreen);
}

void b_antialiasClick()
{
    TForm1& form = *Form1;
    form.PlaySound("check");
    if (TAsphyreCanvas* canvas = form.MyCanvas) {
        canvas->SetAntialias(!canvas->Antialias());
        UseAntialias = canvas->Antialias();
    } else {
        UseAntialias = !UseAntialias;
    }
    ShowSwitch("b_antialias", UseAntialias);
}

} // namespace vosk
