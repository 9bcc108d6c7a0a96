#pragma once

#include <string>

#include "app/RangeArray.h"

namespace vosk {

// One row of all three local tables; each field is indexed by Difficulty + 1 (1 easy,
// 2 medium, 3 hard).
struct THighScoreRow {
    TRangeArray<std::string, 1, 3> Rank;  // "1" to "10"; set by the reset only
    TRangeArray<std::string, 1, 3> Name;
    TRangeArray<std::string, 1, 3> Score; // decimal text
};

} // namespace vosk
