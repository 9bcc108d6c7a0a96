#pragma once

// What the plain loops of this folder and its vector paths share: the pictures and runs the
// vector loops are handed, and the table through which a vector path offers them. Only plain
// aggregates and declarations: this is included by the AVX2 loops, which must define nothing
// that code outside them could end up running (see Avx2Lanes.cpp).

#include <cstdint>

#include "platform/raster/RasterPath.h"
#include "platform/raster/TurnedCopy.h"

namespace vosk {

// A bordered picture's pixels as the loops read them (TBorderedPicture::View): First is the
// picture's top-left pixel, rows lie Stride pixels apart, and a one-pixel border that repeats the
// edge pixels surrounds the Width x Height pixels, so First[-Stride - 1] is still the picture's.
struct TPictureView {
    const uint32_t* First = nullptr;
    int Stride = 0;
    int Width = 0;
    int Height = 0;
};

// One row's start and step in picture coordinates, 16 fraction bits.
struct TFix {
    int32_t U, V, Du, Dv;
};

// One row of a small turned picture: Count samples from F, all inside the picture, for the
// frame's pixels from Out on.
struct TAddRun {
    TFix F;
    int Count;
    uint32_t* Out;
};

// A vector path's loops. Inside gets a run of Count samples all inside the picture (the caller
// has found it); Add adds such runs tinted, the rows of one picture with one step, as AddTurned
// does; Blend and Fill do what BlendRow and FillRow do.
struct TVectorLoops {
    void (*Inside)(const TPictureView& pic, TFix f, int count, uint32_t* out, TTurnedOptions opt);
    void (*Blend)(uint32_t* target, const uint32_t* source, int count, bool opaque);
    void (*Fill)(uint32_t* target, uint32_t color, int count, bool opaque);
    void (*Add)(const TPictureView& pic, const TAddRun* runs, int count, bool bilinear, uint32_t tint);
};

// The loops of Path, null for the plain one or one this build or CPU cannot run; and those of
// the fastest path this CPU runs. Both are Dispatch.cpp's.
const TVectorLoops* RasterLoopsOf(TRasterPath path);
const TVectorLoops* FastestRasterLoops();

// Each vector path's own table, null where this build has not got the path. Only the dispatch
// calls these, and Avx2Loops only once it has found that the CPU runs AVX2.
const TVectorLoops* Sse2Loops();
const TVectorLoops* Avx2Loops();

} // namespace vosk
