#pragma once

// The loops behind TurnedCopy, BlendRow and FillRow one by one, so that tests and benchmarks can
// hold every path this CPU runs against the plain one. The game calls the functions of
// TurnedCopy.h, which take the fastest path once found.

#include <cstdint>

#include "platform/raster/TurnedCopy.h"

namespace vosk {

enum class TTurnedPath {
    Plain,
    Sse2, // the x86-64 baseline
    Avx2, // chosen at run time where the CPU has it
};

// Whether this build and this CPU can run Path; the plain path always runs.
bool TurnedPathRuns(TTurnedPath path);
TTurnedPath FastestTurnedPath();

// The same as TurnedCopy, BlendRow and FillRow through Path; a path that cannot run here takes
// the plain one.
bool TurnedCopyOn(TTurnedPath path, const TBorderedPicture& picture, const TInverseMap& map, const TTurnedTarget& target,
    TTurnedOptions options, int64_t* inside = nullptr);
void BlendRowOn(TTurnedPath path, uint32_t* target, const uint32_t* source, int count, bool opaque);
void FillRowOn(TTurnedPath path, uint32_t* target, uint32_t color, int count, bool opaque);

} // namespace vosk
