#include "screens/MenuFrame.h"

#include <functional>

#include "app/TForm1.h"
#include "platform/Color.h"
#include "platform/TAsphyreCanvas.h"
#include "platform/gui/TGuiBase.h"
#include "platform/gui/TGuiControl.h"
#include "screens/ScreenFrame.h"

namespace vosk {

namespace {

// The device's own render handler while a backed frame is drawn. The device starts its scene
// (dropping anything queued before) inside Render, so the picture must be drawn from within
// the render event, ahead of the usual handler.
std::function<void()> SavedRender;

void DrawBackThenFrame()
{
    if (Form1 && Form1->MyCanvas)
        if (TAsphyreImage* back = Form1->Images.Image("back"))
            Form1->MyCanvas->Draw(back, 0, 0, 0, EffectOpaque);
    if (SavedRender)
        SavedRender();
}

} // namespace

void RenderMenuFrame(bool background)
{
    if (!Form1)
        return;
    if (!background) {
        RenderScreenFrame(true);
        return;
    }
    TAsphyreDevice& device = Form1->Device;
    // Swapping moves the handlers without copying them, so a frame allocates nothing.
    SavedRender.swap(device.OnRender);
    device.OnRender = DrawBackThenFrame;
    device.Render(0, true);
    device.OnRender.swap(SavedRender);
    SavedRender = nullptr;
    Form1->GuiBase->Update();
    device.PresentFrame();
}

} // namespace vosk
