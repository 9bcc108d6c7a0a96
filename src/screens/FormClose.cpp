#include "screens/FormClose.h"

#include "app/TForm1.h"
#include "platform/TApplication.h"

namespace vosk {

void RequestFormClose()
{
    if (Application) {
        // Once closed, a second request in the same frame (Esc with the exit button) must not
        // write the settings and open "play.url" again.
        if (!Application->Terminated())
            Application->RequestClose();
        return;
    }
    // A form driven without a message loop (tests): the same query and close steps.
    if (Form1 && Form1->FormCloseQuery())
        Form1->FormClose();
}

} // namespace vosk
