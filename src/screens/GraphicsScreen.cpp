#include "screens/ScreenRoutines.h"

#include <SDL.h>

#include <cmath>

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
    if (auto* button = dynamic_cast<TGuiButton*>(MenuControl(name))) {
        const int pattern = on ? 0 : 1;
        button->NormalGlyph = pattern;
        button->ClickedGlyph = pattern;
        button->DisabledGlyph = pattern;
    }
}

// The window, frame included, in the middle of its desktop; halves go to the even neighbour.
void CentreWindow(SDL_Window* window)
{
    SDL_DisplayMode mode;
    if (!window || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) != 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const int x = int(std::nearbyint(mode.w / 2.0 - (w + left + right) / 2.0));
    const int y = int(std::nearbyint(mode.h / 2.0 - (h + top + bottom) / 2.0));
    SDL_SetWindowPosition(window, x + left, y + top);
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
        CentreWindow(device.Window());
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
