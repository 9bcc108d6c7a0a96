// Feeds arbitrary bytes to the picture decoders (BMP, PNG, JPEG, TGA): the exit screen loads
// pictures named by a configuration file, so they must refuse anything broken without crashing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (vosk::DecodePicture(std::vector<uint8_t>(data, data + size), w, h, rgba, error)) {
        if (rgba.size() != size_t(w) * size_t(h) * 4)
            __builtin_trap();
    }
    return 0;
}
