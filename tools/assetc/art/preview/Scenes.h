#pragma once

#include <string>
#include <vector>

#include "assetc/ArtPicture.h"

namespace vosk::assets::preview {

// Writes the composed scenes (levels, story panel, menus, help, stage complete, end picture,
// logos) and the level-kinds and monster-mood sheets as PNG files into the folder out.
bool DrawScenes(const std::vector<ArtPicture>& pictures, const std::string& out);

} // namespace vosk::assets::preview
