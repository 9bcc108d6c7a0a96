#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/GameFolder.h"

using namespace vosk;
namespace fs = std::filesystem;

namespace {

// Makes folder/Data hold the named data files (empty files stand in for the archives).
void PutDataFiles(const fs::path& folder, const std::vector<std::string>& files)
{
    fs::create_directories(folder / "Data");
    for (const std::string& file : files)
        std::ofstream(folder / file) << "x";
}

const std::vector<std::string> AllDataFiles(std::begin(GameDataFiles), std::end(GameDataFiles));

} // namespace

// Started from a folder without the data, the game takes its own folder when that holds the
// data, and otherwise stays where it was started.
TEST(GameFolder, TheProgramFolderIsTakenWhenTheWorkingDirectoryLacksTheData)
{
    enum class Program { Beside, Same, Unknown };
    struct Case {
        const char* Name;
        std::vector<std::string> Working;
        std::vector<std::string> Beside;
        Program Where;
        bool LooksBeside; // the program's folder is looked in too
        bool Moves;
    };
    const Case cases[] = {
        { "data in the working directory", AllDataFiles, AllDataFiles, Program::Beside, false, false },
        { "data beside the program only", {}, AllDataFiles, Program::Beside, true, true },
        { "part of it in the working directory", { "Data/data.zqv" }, AllDataFiles, Program::Beside, true, true },
        { "data nowhere", {}, { "Data/data.zqv" }, Program::Beside, true, false },
        { "started in the program's folder", {}, {}, Program::Same, false, false },
        { "program folder unknown", {}, {}, Program::Unknown, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir("game-folder");
        const fs::path started = fs::current_path() / "started";
        const fs::path beside = fs::current_path() / "program";
        PutDataFiles(started, c.Working);
        PutDataFiles(beside, c.Beside);
        fs::current_path(started);
        const fs::path program = c.Where == Program::Beside ? beside
            : c.Where == Program::Same                       ? started
                                                             : fs::path();

        const std::vector<fs::path> lookedIn = ChooseGameFolder(program);

        EXPECT_EQ(fs::current_path(), c.Moves ? beside : started);
        std::vector<fs::path> expected { started };
        if (c.LooksBeside)
            expected.push_back(beside);
        EXPECT_EQ(lookedIn, expected);
    }
}

TEST(GameFolder, TheProgramFolderIsTheExecutablesOwn)
{
    EXPECT_EQ(fs::canonical(ProgramFolder()), fs::canonical(fs::path(VOSK_TEST_TMP).parent_path()));
}

// The failed-start box keeps its words and adds, when the data is missing, the file each
// folder looked in lacks.
TEST(GameFolder, AFailedStartNamesTheMissingFileAndTheFolders)
{
    TempDir dir("game-folder-text");
    const fs::path started = fs::current_path() / "started";
    const fs::path program = fs::current_path() / "program";
    PutDataFiles(started, {});
    PutDataFiles(program, { "Data/data.zqv", "Data/gdata.zqv", "Data/data1.zqv" });
    fs::current_path(started);

    EXPECT_EQ(FailedStartText({ started, program }),
        "Failed to initialize device!\n\n"
        "Data/data.zqv is missing from " + started.string() + ".\n"
        "Data/gfx.zqv is missing from " + program.string() + ".");
    EXPECT_EQ(FailedStartText({}),
        "Failed to initialize device!\n\nData/data.zqv is missing from " + started.string() + ".");

    // With the data in place the start failed for another reason, which standard error says.
    PutDataFiles(started, AllDataFiles);
    EXPECT_EQ(FailedStartText({ started }), "Failed to initialize device!");
}
