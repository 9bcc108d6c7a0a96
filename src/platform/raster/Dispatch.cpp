// The one place that picks the loops this CPU runs. Built as the rest of the game is: the CPU
// is asked here, before anything of the AVX2 file (built for AVX2) is called.
#include "platform/raster/RasterPath.h"

#include <initializer_list>

#include "platform/raster/VectorLoops.h"

namespace vosk {

namespace {

// Whether the CPU runs AVX2 and the system saves its registers; read when first asked, not by a
// constructor that may not have run yet.
bool CpuRunsAvx2()
{
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

} // namespace

const TVectorLoops* RasterLoopsOf(TRasterPath path)
{
    switch (path) {
    case TRasterPath::Sse2:
        return Sse2Loops();
    case TRasterPath::Avx2: {
        static const bool runs = CpuRunsAvx2();
        return runs ? Avx2Loops() : nullptr;
    }
    case TRasterPath::Plain:
        break;
    }
    return nullptr;
}

const TVectorLoops* FastestRasterLoops()
{
    static const TVectorLoops* const loops = RasterLoopsOf(FastestRasterPath());
    return loops;
}

bool RasterPathRuns(TRasterPath path)
{
    return path == TRasterPath::Plain || RasterLoopsOf(path) != nullptr;
}

TRasterPath FastestRasterPath()
{
    for (TRasterPath path : { TRasterPath::Avx2, TRasterPath::Sse2 })
        if (RasterPathRuns(path))
            return path;
    return TRasterPath::Plain;
}

} // namespace vosk
