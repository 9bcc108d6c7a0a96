#pragma once

#include <string>

namespace vosk {

// Hands a link file to the desktop; a missing file is skipped silently and the result is
// not examined.
void OpenLinkFile(void* owner, const std::string& fileName);
// OpenLinkFile for "play.url".
void OpenPlayUrl(void* owner);

} // namespace vosk
