#include "screens/KeySets.h"

namespace vosk {

TFreeKeys* FreeKeys = nullptr;

} // namespace vosk
