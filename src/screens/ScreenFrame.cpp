/*
 * Renders the device, optionally updates the GUI, then presents the frame; without a main form it
 * does nothing.
 */
#include "screens/ScreenFrame.h"

#include "app/TForm1.h"

namespace vosk {

void RenderScreenFrame(bool updateGui)
{
    if (!Form1)
        return;
    Form1->Device.Render(0, true);
    if (updateGui)
        Form1->GuiBase->Update();
    Form1->Device.PresentFrame();
}

} // namespace vosk
