#pragma once

#include <cstdint>

#include "app/RangeArray.h"

namespace vosk {

// One level's record, rebuilt from Difficulty at every level start (TForm1::InitLevels).
struct TLevelInfo {
    uint8_t PieceKinds[5] = {}; // the five piece kinds (0 to 15) of the level's board
    uint8_t LayersTotal = 0;     // 4 x level number
    uint8_t LayersCleared = 0;
    int32_t TimeLeft = 0;        // seconds, never negative
    uint8_t ProgressPercent = 0; // 0 to 100
    float GaugeValue = 0;        // progress bar length in pixels, 0 to 110
};

constexpr int LevelCount = 16;

extern TRangeArray<TLevelInfo, 1, LevelCount> Levels;
extern uint8_t CurrentLevel; // 1 to 16
extern uint8_t Difficulty;   // 0 easy, 1 medium, 2 hard

} // namespace vosk
