#pragma once

#include <cstdint>
#include <string>

#include "app/RangeArray.h"
#include "profiles/THighScoreRow.h"

namespace vosk {

// The options, profiles, key bindings and local tables: set to their defaults by start-up,
// then overwritten from the settings file.

constexpr int MaxPlayers = 10;
constexpr int MaxKeyCodes = 21;

extern std::string PlayerName; // equals Players[PlayerIndex]
extern std::string Country;
extern TRangeArray<std::string, 0, MaxPlayers - 1> Players;
extern int32_t PlayerCount;
extern int32_t PlayerIndex;

extern int32_t MusicVolume;   // 0 to 250 in steps of 25
extern int32_t EffectsVolume; // 0 to 250 in steps of 25

extern int32_t KeyCount; // the first KeyCount entries of KeyCodes are bound
extern TRangeArray<uint16_t, 0, MaxKeyCodes - 1> KeyCodes;

extern bool UseFullScreen;
extern bool UseAntialias;

extern TRangeArray<THighScoreRow, 1, 10> HighScores; // row 1 the best
extern uint8_t ScoreTableView; // difficulty (0..2) the table screen shows

// Step 6 of start-up: every global above to its first-run value, tables reset.
void SetProfileDefaults();

} // namespace vosk
