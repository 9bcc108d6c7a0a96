#pragma once

#include <vector>

#include "assetc/ArtPicture.h"

namespace vosk::assets {

// The glyph pictures the UI file's buttons name: "switch.glyph" (on/off buttons: pattern 0
// on, 1 off) and "tab.glyph" (the high-score tabs: pattern 1 selected, 0 not). The archive
// takes the art's own picture of the same name when there is one.
std::vector<ArtPicture> UiGlyphs();

} // namespace vosk::assets
