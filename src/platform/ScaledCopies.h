#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace vosk {

class TAsphyreImage;

// A picture's rectangle stretched to another size, 0xAARRGGBB words, Width a row.
struct TScaledPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
};

// Stretched copies of pictures, kept from one frame to the next: the characters are drawn at a
// fixed reduced size every frame, and SDL's software renderer stretches each of them again every
// time (into a new surface). A copy is made by SDL's own stretch, so that laying it on gives the
// pixels SDL's stretched copy gives. The least recently used copy makes room for a new one.
class TScaledCopies {
public:
    // Src of Image stretched to W x H, with filtering or nearest; null when it cannot be made.
    const TScaledPicture* Get(TAsphyreImage& image, const SDL_Rect& src, int w, int h, bool linear);

private:
    struct TEntry {
        uint64_t Image = 0; // TAsphyreImage::Id, 0 for none
        SDL_Rect Src {};
        bool Linear = false;
        uint64_t LastUse = 0;
        TScaledPicture Picture;
    };
    static constexpr int Capacity = 16;
    TEntry m_entries[Capacity];
    uint64_t m_uses = 0;
};

} // namespace vosk
