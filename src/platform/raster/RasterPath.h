#pragma once

// The ways the loops of this folder can run: plain C++ on any CPU, or four or eight pixels a
// step on SSE2 and AVX2, every way pixel for pixel equal to the plain one. The game's calls
// take the fastest this CPU runs (found once, by Dispatch.cpp); tests and benchmarks name a
// path to hold it against the plain one.

namespace vosk {

enum class TRasterPath {
    Plain,
    Sse2, // the x86-64 baseline
    Avx2, // chosen at run time where the CPU has it
};

// Whether this build and this CPU can run Path; the plain path always runs.
bool RasterPathRuns(TRasterPath path);
TRasterPath FastestRasterPath();

} // namespace vosk
