#pragma once

namespace vosk {

// Every table to "Anonymous" with 1000, 900, ... 100.
void ResetHighScores();
// Reads "Config.cfg" when it exists, overwriting the defaults.
void LoadConfig();
// Writes "Config.cfg" in full.
void SaveConfig();

} // namespace vosk
