#pragma once

#include <string>

namespace vosk::assets::preview {

// Prints, per level, the smallest colour-blind difference of two kinds and the smallest
// outline-to-floor contrast, and writes one sheet per vision (normal and the three
// dichromacies) of every level's kinds, bare and with a bonus, on their stage's floor.
// Returns false when a sheet cannot be written.
bool CheckReadability(const std::string& out);

} // namespace vosk::assets::preview
