/*
 * Reads the key-release flags, giving false without a form or for codes outside 0 to 255.
 */
#include "screens/ProfileForms.h"

#include "app/TForm1.h"

namespace vosk {

bool ProfileKeyReleased(int key)
{
    return Form1 && key >= 0 && key < 256 && Form1->KeyReleased[size_t(key)];
}

} // namespace vosk
