/*
 * Defines the shared option and profile globals and restores their first-run values. The
 * initialisers and SetProfileDefaults state the same defaults, so a changed default must be edited
 * in both.
 */
#include "profiles/ProfileState.h"

#include "profiles/Settings.h"

namespace vosk {

std::string PlayerName;
std::string Country;
TRangeArray<std::string, 0, MaxPlayers - 1> Players;
int32_t PlayerCount = 0;
int32_t PlayerIndex = 0;

int32_t MusicVolume = 250;
int32_t EffectsVolume = 250;

int32_t KeyCount = 4;
TRangeArray<uint16_t, 0, MaxKeyCodes - 1> KeyCodes { { 39, 37, 32, 38 } };

bool UseFullScreen = false;
bool UseAntialias = true;

TRangeArray<THighScoreRow, 1, 10> HighScores;
uint8_t ScoreTableView = 0;

void SetProfileDefaults()
{
    UseFullScreen = false;
    UseAntialias = true;
    Country.clear();
    PlayerName.clear();
    MusicVolume = 250;
    EffectsVolume = 250;
    PlayerIndex = 0;
    PlayerCount = 0;
    for (auto& name : Players)
        name.clear();
    // Until this runs, the score rows hold only empty strings.
    ResetHighScores();
    KeyCount = 4;
    // Drops bindings beyond the four set below.
    KeyCodes = {};
    KeyCodes[0] = 39;
    KeyCodes[1] = 37;
    KeyCodes[2] = 32;
    KeyCodes[3] = 38;
}

} // namespace vosk
