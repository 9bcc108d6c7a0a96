/*
 * Finds the folder that holds the game's data and makes it the working directory where needed.
 * ChooseGameFolder tests the start directory, then the program's folder, and returns a list that
 * FailedStartText can search again to name what each folder lacks. File system calls report
 * through error codes, so an unreadable path counts as missing data.
 */
#include "app/GameFolder.h"

#include <system_error>

#include "platform/Diagnostics.h"
#include "platform/Shell.h"

namespace vosk {

namespace fs = std::filesystem;

std::string FindMissingDataFile(const fs::path& folder)
{
    for (const char* file : GameDataFiles) {
        std::error_code error;
        if (!fs::is_regular_file(folder / file, error))
            return file;
    }
    return {};
}

std::vector<fs::path> ChooseGameFolder(const fs::path& programFolder)
{
    std::error_code error;
    const fs::path started = fs::current_path(error);
    if (error || FindMissingDataFile(started).empty())
        return { started };
    // With an error code, equivalent returns false on failure, so two folders that cannot be
    // compared count as different and the program's folder is still tried.
    if (programFolder.empty() || fs::equivalent(started, programFolder, error))
        return { started };
    if (FindMissingDataFile(programFolder).empty()) {
        fs::current_path(programFolder, error);
        if (error)
            ReportProblem("cannot work in %s, the game's folder: %s", programFolder.c_str(),
                error.message().c_str());
    }
    return { started, programFolder };
}

fs::path ProgramFolder()
{
    std::error_code error;
    // On Linux this link points at the running executable, whatever directory it was started from.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

std::string FailedStartText(const std::vector<fs::path>& lookedIn)
{
    std::string text = "Failed to initialize device!";
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (FindMissingDataFile(working).empty())
        return text;
    text += "\n";
    for (const fs::path& folder : lookedIn.empty() ? std::vector<fs::path> { working } : lookedIn) {
        const std::string file = FindMissingDataFile(folder);
        if (!file.empty())
            text += "\n" + file + " is missing from " + Utf8ToLatin1(folder.string()) + ".";
    }
    return text;
}

} // namespace vosk
