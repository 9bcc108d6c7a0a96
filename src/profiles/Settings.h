#pragma once

#include <string>
#include <vector>

namespace vosk {

// Every table to "Anonymous" with 1000, 900, ... 100.
void ResetHighScores();

// The settings file, in the working directory.
constexpr const char* ConfigFileName = "Config.cfg";

// Reads "Config.cfg" when it exists, overwriting the defaults (and "Portal.cfg" for the
// portal settings). Lines it cannot use leave the value it held before. First removes a
// "Config.cfg.tmp" that a save cut short left behind.
void LoadConfig();
// Refreshes the two graphics switches from the device and canvas, then writes "Config.cfg"
// in full. A failed write leaves the previous file as it was.
void SaveConfig();

// The file's lines, encoded, in file order (69 + PlayerCount + KeyCount of them). Like a
// save, this drops trailing "%" from Country and PlayerName.
std::vector<std::string> BuildConfigLines();
// Stores the values of encoded lines; lines past the end read as empty. The number of lines
// and their fixed layout tell where the profile names end, whatever the count line says;
// counts and the current index are kept within the tables' limits, and each line is read
// only as far as its value can hold.
void ApplyConfigLines(const std::vector<std::string>& lines);

// The file-level steps of SaveConfig and LoadConfig on any path. SaveConfigTo writes a
// temporary file beside the file (beside a link's target, so the link stays) with the old
// file's permissions, puts it on the disk and renames it over the file; false when that
// failed. LoadConfigFrom returns false when the file does not exist or is refused (not a
// regular file, or too large for a settings file: said on standard error with the reason).
bool SaveConfigTo(const std::string& path);
bool LoadConfigFrom(const std::string& path);

} // namespace vosk
