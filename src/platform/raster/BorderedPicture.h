#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/LargePageAllocator.h"
#include "platform/raster/VectorLoops.h"

namespace vosk {

// A rectangle of a picture's pixels.
struct TSolidRect {
    int X = 0, Y = 0, W = 0, H = 0;
};

// A picture prepared for the loops of this folder: its pixels (32-bit, in the target's format)
// inside a one-pixel border that repeats its edge pixels, so a bilinear sample taken anywhere
// inside the picture reads only memory of the copy.
struct TBorderedPicture {
    int Width = 0;  // the picture, without its border
    int Height = 0;
    bool Opaque = false; // every alpha is 255
    std::vector<uint32_t, TLargePageAllocator<uint32_t>> Pixels; // (Width + 2) x (Height + 2)

    int Stride() const { return Width + 2; }
    // The pixels as the loops read them; only valid while Pixels holds the whole copy.
    TPictureView View() const { return { Pixels.data() + Stride() + 1, Stride(), Width, Height }; }
    // Whether Pixels holds the whole bordered copy of a Width x Height picture.
    bool Whole() const { return Pixels.size() >= size_t(Stride()) * size_t(Height + 2); }
    // Copies a W x H picture of R, G, B, A bytes whose rows lie Stride pixels apart, as
    // 0xAARRGGBB words (the frame's ARGB8888).
    void Build(const uint8_t* rgba, int stride, int w, int h);
    // The largest rectangle of the picture whose every pixel is opaque (none: W 0): what a copy
    // of it hides of whatever lies under it. Found on first use, which most pictures never see.
    const TSolidRect& Solid() const;

private:
    mutable TSolidRect m_solid;
    mutable bool m_solidFound = false;
};

} // namespace vosk
