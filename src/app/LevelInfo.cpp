/*
 * Defines the level table and the current level and difficulty.
 */
#include "app/LevelInfo.h"

namespace vosk {

TRangeArray<TLevelInfo, 1, LevelCount> Levels;
uint8_t CurrentLevel = 1;
uint8_t Difficulty = 0;

} // namespace vosk
