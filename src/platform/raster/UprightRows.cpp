/*
 * Lays rows of pixels or of one colour over a target. Each entry point picks a loop table, the
 * fastest or that of a given path, and passes it to a shared helper, which falls back to the
 * one-by-one formulas when the table is null. LayUpright goes through a picture row by row and
 * blends just the parts outside the holes.
 */
#include "platform/raster/UprightRows.h"

#include "platform/raster/BorderedPicture.h"
#include "platform/raster/PixelFormulas.h"
#include "platform/raster/TargetHoles.h"

namespace vosk {

namespace {

void BlendRowWith(const TVectorLoops* loops, uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    if (loops)
        loops->Blend(target, source, count, opaque);
    else
        BlendOneByOne(target, source, 0, count, opaque);
}

void FillRowWith(const TVectorLoops* loops, uint32_t* target, uint32_t color, int count, bool opaque)
{
    const uint32_t a = color >> 24;
    // Tested before the zero-alpha return below, because an opaque fill writes its colour even
    // when that colour's alpha is 0.
    if (opaque || a == 0xFFu) {
        // Solid: the colour, with the target's alpha kept unless opaque.
        for (int i = 0; i < count; ++i)
            target[i] = opaque ? color | 0xFF000000u : (color & 0xFFFFFFu) | (target[i] & 0xFF000000u);
        return;
    }
    // A fully transparent colour leaves the target as it is.
    if (a == 0)
        return;
    if (loops)
        loops->Fill(target, color, count, opaque);
    else
        FillOneByOne(target, color, 0, count, opaque);
}

} // namespace

void BlendRow(uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    BlendRowWith(FastestRasterLoops(), target, source, count, opaque);
}

void FillRow(uint32_t* target, uint32_t color, int count, bool opaque)
{
    FillRowWith(FastestRasterLoops(), target, color, count, opaque);
}

void LayUpright(const TBorderedPicture& picture, int sx, int sy, uint32_t* first, int pitch, int w, int h, bool opaque,
    const TTargetHoles* holes)
{
    const TPictureView view = picture.View();
    for (int y = 0; y < h; ++y) {
        uint32_t* row = first + size_t(y) * size_t(pitch);
        // Nothing is clipped here: the caller must pass a part that lies within the picture. The
        // row product is signed and pointer-wide.
        const uint32_t* source = view.First + ptrdiff_t(sy + y) * view.Stride + sx;
        // The same offset is added to both rows, so pixels after a hole still come from their own
        // columns.
        ForEachVisible(holes, y, 0, w, [&](int from, int to) { BlendRow(row + from, source + from, to - from, opaque); });
    }
}

void BlendRowOn(TRasterPath path, uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    BlendRowWith(RasterLoopsOf(path), target, source, count, opaque);
}

void FillRowOn(TRasterPath path, uint32_t* target, uint32_t color, int count, bool opaque)
{
    FillRowWith(RasterLoopsOf(path), target, color, count, opaque);
}

void BlendRowPlain(uint32_t* target, const uint32_t* source, int count, bool opaque)
{
    BlendOneByOne(target, source, 0, count, opaque);
}

// Takes none of FillRowWith's shortcuts for solid or transparent colours: every pixel goes through
// the formula, which gives the other paths something to be compared with.
void FillRowPlain(uint32_t* target, uint32_t color, int count, bool opaque)
{
    FillOneByOne(target, color, 0, count, opaque);
}

} // namespace vosk
