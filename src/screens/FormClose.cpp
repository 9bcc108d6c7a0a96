#include "screens/FormClose.h"

#include "app/TForm1.h"
#include "platform/TApplication.h"

namespace vosk {

void RequestFormClose()
{
    if (Application) {
        Application->RequestClose(); // does nothing once the form has closed
        return;
    }
    // A form driven without a message loop (tests): the same query and close steps.
    if (Form1 && Form1->FormCloseQuery())
        Form1->FormClose();
}

} // namespace vosk
