#pragma once

#include <memory>
#include <string>

namespace vosk {

class TAsphyreImage;

// Loads a picture file (BMP, TGA, JPEG or PNG) as a one-pattern image showing its top-left
// Width x Height pixels: a larger picture is cut, a smaller one keeps its own size (the rest of
// the pattern would be empty anyway). Null when the file cannot be read or decoded, or the size
// is empty.
std::unique_ptr<TAsphyreImage> LoadSharePicture(const std::string& path, int width, int height);

} // namespace vosk
