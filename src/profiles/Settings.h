#pragma once

#include <string>
#include <vector>

namespace vosk {

// Every table to "Anonymous" with 1000, 900, ... 100.
void ResetHighScores();

// The settings file, in the working directory.
constexpr const char* ConfigFileName = "Config.cfg";

// Reads "Config.cfg" when it exists, overwriting the defaults (and "Portal.cfg" for the
// portal settings). Lines it cannot use leave the value it held before. First removes the
// temporary files that saves cut short left behind (TConfigFile::RemoveLeftovers).
void LoadConfig();
// Refreshes the two graphics switches from the device and canvas, then writes "Config.cfg"
// in full. A failed write leaves the previous file as it was and says why.
void SaveConfig();

// The file's lines, encoded, in file order (69 + PlayerCount + KeyCount of them). Like a
// save, this drops trailing "%" from Country and PlayerName.
std::vector<std::string> BuildConfigLines();
// Stores the values of encoded lines; lines past the end read as empty. The number of lines
// and their fixed layout tell where the profile names end, whatever the count line says;
// counts and the current index are kept within the tables' limits, and each line is read
// only as far as its value can hold.
void ApplyConfigLines(const std::vector<std::string>& lines);

// The file-level steps of SaveConfig and LoadConfig on any path, through TConfigFile.
// SaveConfigTo returns false when nothing was saved (said on standard error with the reason).
// LoadConfigFrom returns false when the file does not exist or is refused (not a regular
// file, unreadable, or too large even with its lines cut: said with the reason); the next
// save keeps a refused file aside rather than overwrite it.
bool SaveConfigTo(const std::string& path);
bool LoadConfigFrom(const std::string& path);

} // namespace vosk
