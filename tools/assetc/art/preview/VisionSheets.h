#pragma once

#include <string>

namespace vosk::assets::preview {

// Prints, per level and vision, the worst case of each readability measure (see
// assetc/art/Readability.h) and writes one sheet per vision (normal and the three
// dichromacies) of every level's kinds on their tile, bare and with a bonus, and on the bare
// board. Returns false when a sheet cannot be written.
bool CheckReadability(const std::string& out);

} // namespace vosk::assets::preview
