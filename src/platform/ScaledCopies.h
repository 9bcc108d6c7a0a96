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
// pixels SDL's stretched copy gives. Only a stretch asked for in two frames running is kept: a
// piece growing or shrinking asks for a new size every frame, which SDL stretches more cheaply
// than a copy could be made and kept. The least recently used copy makes room for a new one.
class TScaledCopies {
public:
    // Src of Image stretched to W x H, with filtering or nearest; null when there is no copy
    // (yet) or it cannot be made.
    const TScaledPicture* Get(TAsphyreImage& image, const SDL_Rect& src, int w, int h, bool linear);
    // Called once a frame, before drawing.
    void NextFrame();

private:
    struct TKey {
        uint64_t Image = 0; // TAsphyreImage::Id, 0 for none
        SDL_Rect Src {};
        int Width = 0, Height = 0;
        bool Linear = false;
        bool operator==(const TKey& o) const
        {
            return Image == o.Image && Src.x == o.Src.x && Src.y == o.Src.y && Src.w == o.Src.w && Src.h == o.Src.h
                && Width == o.Width && Height == o.Height && Linear == o.Linear;
        }
    };
    struct TEntry {
        TKey Key;
        uint64_t LastUse = 0;
        TScaledPicture Picture;
    };
    static constexpr int Capacity = 16;
    static constexpr int Candidates = 32;
    TEntry m_entries[Capacity];
    uint64_t m_uses = 0;
    // Stretches asked for without a copy, in the last frame and in this one.
    TKey m_asked[2][Candidates];
    int m_askedCount[2] = { 0, 0 };
};

} // namespace vosk
