#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vosk {

// The game takes every file from its working directory: its data and sounds, Config.cfg,
// Portal.cfg, wdata/ and the link files. Started from another folder, it works in the folder
// of its executable instead, where the build puts the data.

// The files a start cannot do without, relative to the game's folder.
inline constexpr const char* GameDataFiles[] = {
    "Data/data.zqv", "Data/gdata.zqv", "Data/data1.zqv", "Data/gfx.zqv",
};

// The first of GameDataFiles that folder lacks; empty when it holds them all.
std::string FindMissingDataFile(const std::filesystem::path& folder);

// When the working directory lacks the game's data and programFolder holds it, makes
// programFolder the working directory. Returns the folders looked in, in order: the working
// directory as it was, then programFolder when that is another folder.
std::vector<std::filesystem::path> ChooseGameFolder(const std::filesystem::path& programFolder);

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path ProgramFolder();

// The failed-start box's text: "Failed to initialize device!", and when the working directory
// lacks the game's data, the file each folder looked in lacks (the working directory's alone
// when none is given).
std::string FailedStartText(const std::vector<std::filesystem::path>& lookedIn);

} // namespace vosk
