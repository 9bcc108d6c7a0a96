#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetc/ArtPicture.h"

namespace vosk::assets {

// An image record's texture: the patterns of one picture in a grid, straight RGBA.
struct PackedImage {
    int PatternWidth = 0;
    int PatternHeight = 0;
    int PatternCount = 0;
    int TextureWidth = 0;
    int TextureHeight = 0;
    std::vector<uint8_t> Rgba;
};

// Renders every pattern of a picture with cairo and packs them left to right, then top to
// bottom, in as square a grid as fits the 4096-pixel texture limit.
class PicturePacker {
public:
    bool Pack(const ArtPicture& picture, PackedImage& out);
    const std::string& Error() const { return m_error; }

private:
    std::string m_error;
};

} // namespace vosk::assets
