#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "platform/Input.h"
#include "screens/FormClose.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/Share.h"

namespace vosk {

void EnterExitScreen()
{
    GameState = gsExitScreen;
    if (ShareScreen && ShareScreen->Valid) {
        if (Form1)
            Form1->Timer1.SetEnabled(true);
        return;
    }
    // Nothing to show: the close is granted at once. A form that never ran its start-up has
    // no exit screen and is not closed from here.
    if (!ShareScreen)
        return;
    ShareScreen->Countdown = 0;
    RequestFormClose();
}

void RenderExitScreen()
{
    if (Form1 && Form1->KeyReleased[VK::Escape])
        RequestFormClose();
    RenderScreenFrame(true);
}

void LeaveExitScreen()
{
}

} // namespace vosk
