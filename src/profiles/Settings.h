#pragma once

#include <string>
#include <vector>

namespace vosk {

// Every table to "Anonymous" with 1000, 900, ... 100.
void ResetHighScores();

// The settings file, in the working directory.
constexpr const char* ConfigFileName = "Config.cfg";

// Reads "Config.cfg" when it exists, overwriting the defaults (and "Portal.cfg" for the
// portal settings). Lines it cannot use leave the value it held before.
void LoadConfig();
// Refreshes the two graphics switches from the device and canvas, then writes "Config.cfg"
// in full. A failed write leaves the previous file as it was.
void SaveConfig();

// The file's lines, encoded, in file order (69 + PlayerCount + KeyCount of them). Like a
// save, this drops trailing "%" from Country and PlayerName.
std::vector<std::string> BuildConfigLines();
// Stores the values of encoded lines; lines past the end read as empty. Counts and the
// current index are kept within the tables' limits.
void ApplyConfigLines(const std::vector<std::string>& lines);

// The file-level steps of SaveConfig and LoadConfig on any path. SaveConfigTo writes a
// sibling temporary file and renames it over the target; false when that failed.
// LoadConfigFrom returns false when the file does not exist or cannot be read.
bool SaveConfigTo(const std::string& path);
bool LoadConfigFrom(const std::string& path);

} // namespace vosk
