/*
 * Loads a picture file and cuts it to at most the given size, without scaling. A smaller picture
 * keeps its size; limits of zero or less or a failed load give null.
 */
#include "screens/SharePicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/PictureFile.h"
#include "platform/TAsphyreImage.h"

namespace vosk {

std::unique_ptr<TAsphyreImage> LoadSharePicture(const std::string& path, int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (!LoadPictureFile(path, w, h, rgba, error) || w <= 0 || h <= 0)
        return nullptr;
    const int cutW = std::min(w, width);
    const int cutH = std::min(h, height);
    if (cutW != w || cutH != h) {
        // For 1024 by 768 cut to 800 by 600, each of the first 600 rows copies 3200 bytes from
        // source rows that lie 4096 bytes apart.
        std::vector<uint8_t> cut(size_t(cutW) * size_t(cutH) * 4);
        for (int y = 0; y < cutH; ++y)
            std::memcpy(cut.data() + size_t(y) * size_t(cutW) * 4, rgba.data() + size_t(y) * size_t(w) * 4,
                size_t(cutW) * 4);
        rgba = std::move(cut);
    }
    return std::make_unique<TAsphyreImage>(path, cutW, cutH, 1, cutW, cutH, std::move(rgba));
}

} // namespace vosk
