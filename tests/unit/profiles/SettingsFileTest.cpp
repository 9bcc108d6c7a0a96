#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "app/TForm1.h"
#include "app/TextCodec.h"
#include "profiles/ProfileState.h"
#include "profiles/Settings.h"

namespace vosk::test {
namespace {

using TextCodec::Decode;
using TextCodec::Encode;

class SettingsFile : public ProfileDefaults {
protected:
    // Saves the current values, puts every default back and reads the file again.
    void RoundTrip()
    {
        ASSERT_TRUE(SaveConfigTo("Config.cfg"));
        SetProfileDefaults();
        ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
    }

    ScratchDir dir { "settings" };
};

std::vector<std::string> FileLines(const std::string& path)
{
    const std::string text = ReadWholeFile(path);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST_F(SettingsFile, DefaultFileHasSeventyThreeLinesInTheFixedLayout)
{
    ASSERT_TRUE(SaveConfigTo("Config.cfg"));
    const auto lines = FileLines("Config.cfg");
    ASSERT_EQ(lines.size(), 73u);
    EXPECT_EQ(Decode(lines[0]), "false");
    EXPECT_EQ(lines[1].size(), 7u) << "\"true\" is encoded without fill";
    EXPECT_EQ(Decode(lines[1]), std::string("\0true", 5));
    EXPECT_EQ(Decode(lines[2]), "250%%%%%%%");
    EXPECT_EQ(lines[4], "") << "an empty country is an empty line";
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(Decode(lines[6]), "Anonymous%") << "line 7: easy row 1 name";
    EXPECT_EQ(Decode(lines[7]), "1000%");
    EXPECT_EQ(Decode(lines[25]), "100%%") << "line 26: easy row 10 score";
    EXPECT_EQ(Decode(lines[66]), "0%%%%%%%%%");
    EXPECT_EQ(Decode(lines[67]), "0%%%%%%%%%");
    EXPECT_EQ(Decode(lines[68]), "4%%%%%%%%%");
    EXPECT_EQ(Decode(lines[69]), "39%%%%%%%%");
    EXPECT_EQ(Decode(lines[72]), "38%%%%%%%%");
}

struct RoundTripCase {
    const char* what;
    std::function<void()> set;
    std::function<void()> check;
};

TEST_F(SettingsFile, EveryFieldSurvivesASaveAndALoad)
{
    const std::vector<RoundTripCase> cases = {
        { "full screen on", [] { UseFullScreen = true; }, [] { EXPECT_TRUE(UseFullScreen); } },
        { "antialias off", [] { UseAntialias = false; }, [] { EXPECT_FALSE(UseAntialias); } },
        { "music volume", [] { MusicVolume = 75; }, [] { EXPECT_EQ(MusicVolume, 75); } },
        { "effects volume 0", [] { EffectsVolume = 0; }, [] { EXPECT_EQ(EffectsVolume, 0); } },
        { "country", [] { Country = "New Zealand"; }, [] { EXPECT_EQ(Country, "New Zealand"); } },
        { "current name", [] { PlayerName = "Ilse"; }, [] { EXPECT_EQ(PlayerName, "Ilse"); } },
        { "easy row 1", [] { HighScores[1].Name[1] = "Top"; HighScores[1].Score[1] = "123456"; },
            [] { EXPECT_EQ(HighScores[1].Name[1], "Top"); EXPECT_EQ(HighScores[1].Score[1], "123456"); } },
        { "medium row 5", [] { HighScores[5].Name[2] = "Mid"; HighScores[5].Score[2] = "650"; },
            [] { EXPECT_EQ(HighScores[5].Name[2], "Mid"); EXPECT_EQ(HighScores[5].Score[2], "650"); } },
        { "hard row 10", [] { HighScores[10].Name[3] = "Last one"; HighScores[10].Score[3] = "7"; },
            [] { EXPECT_EQ(HighScores[10].Name[3], "Last one"); EXPECT_EQ(HighScores[10].Score[3], "7"); } },
        { "three profiles, second current",
            [] { Players[0] = "Ann"; Players[1] = "Bo"; Players[2] = "Cy Twelve Ch"; PlayerCount = 3; PlayerIndex = 1; },
            [] {
                EXPECT_EQ(PlayerCount, 3);
                EXPECT_EQ(PlayerIndex, 1);
                EXPECT_EQ(Players[0], "Ann");
                EXPECT_EQ(Players[1], "Bo");
                EXPECT_EQ(Players[2], "Cy Twelve Ch");
                EXPECT_EQ(Players[3], "");
            } },
        { "ten profiles, last current",
            [] { for (int k = 0; k < 10; ++k) Players[k] = "P" + std::to_string(k); PlayerCount = 10; PlayerIndex = 9; },
            [] {
                EXPECT_EQ(PlayerCount, 10);
                EXPECT_EQ(PlayerIndex, 9);
                EXPECT_EQ(Players[9], "P9");
            } },
        { "six keys", [] { KeyCount = 6; KeyCodes[4] = 65; KeyCodes[5] = 9; },
            [] {
                EXPECT_EQ(KeyCount, 6);
                EXPECT_EQ(KeyCodes[0], 39);
                EXPECT_EQ(KeyCodes[4], 65);
                EXPECT_EQ(KeyCodes[5], 9);
            } },
        { "all 21 keys", [] { KeyCount = 21; for (int k = 0; k < 21; ++k) KeyCodes[k] = uint16_t(48 + k); },
            [] {
                EXPECT_EQ(KeyCount, 21);
                EXPECT_EQ(KeyCodes[20], 68);
            } },
        { "no keys", [] { KeyCount = 0; }, [] { EXPECT_EQ(KeyCount, 0); } },
        { "a name of 5 and one of 10 bytes", [] { Players[0] = "Fiver"; Players[1] = "TenLetters"; PlayerCount = 2; },
            [] {
                EXPECT_EQ(Players[0], "Fiver");
                EXPECT_EQ(Players[1], "TenLetters");
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetProfileDefaults();
        c.set();
        RoundTrip();
        c.check();
    }
}

TEST_F(SettingsFile, FillCharactersAtTheEndOfAValueAreLost)
{
    Players[0] = "Rate100%";
    Players[1] = "%%%";
    PlayerCount = 2;
    Country = "50%";
    PlayerName = "%%";
    HighScores[3].Name[1] = "%%%%%";

    const auto lines = BuildConfigLines();
    // The current name and the country lose their fill already when they are written.
    EXPECT_EQ(Country, "50");
    EXPECT_EQ(PlayerName, "");
    EXPECT_EQ(Decode(lines[4]), "50%%%");
    EXPECT_EQ(Players[0], "Rate100%") << "a profile keeps its name in memory";

    RoundTrip();
    EXPECT_EQ(Players[0], "Rate100");
    EXPECT_EQ(Players[1], "");
    EXPECT_EQ(Country, "50");
    EXPECT_EQ(PlayerName, "");
    EXPECT_EQ(HighScores[3].Name[1], "Anonymous") << "an entry that reads empty keeps the reset text";
}

TEST_F(SettingsFile, AFiveByteNameIsFilledOnlyAsAProfileName)
{
    Players[0] = "Nadia";
    PlayerCount = 1;
    PlayerName = "Nadia";
    const auto lines = BuildConfigLines();
    EXPECT_EQ(Decode(lines[5]), "Nadia");
    EXPECT_EQ(Decode(lines[68]), "Nadia%%%%%");
}

TEST_F(SettingsFile, OnlyTheExactTextFalseTurnsASwitchOff)
{
    struct Case {
        std::string line1;
        bool fullScreen;
    };
    const std::vector<Case> cases = {
        { Encode("false"), false },
        { Encode("False"), true },
        { Encode("true"), true },
        { Encode("false%"), true },
        { "", true },
        { "!!!!", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line1);
        UseFullScreen = false;
        ApplyConfigLines({ c.line1, Encode("false") });
        EXPECT_EQ(UseFullScreen, c.fullScreen);
        EXPECT_FALSE(UseAntialias);
    }
}

TEST_F(SettingsFile, LinesAfterTheLastKeyCodeAreIgnored)
{
    MusicVolume = 100;
    auto lines = BuildConfigLines();
    lines.push_back(Encode("9%%%%%%%%%"));
    lines.push_back("garbage");
    SetProfileDefaults();
    ApplyConfigLines(lines);
    EXPECT_EQ(MusicVolume, 100);
    EXPECT_EQ(KeyCount, 4);
    EXPECT_EQ(KeyCodes[3], 38);
    EXPECT_EQ(KeyCodes[4], 0);
}

// A file cut short after any line: nothing crashes, every count stays within its table and
// whatever lies past the cut keeps its default.
TEST_F(SettingsFile, ATruncatedFileKeepsTheDefaultsItCannotRead)
{
    Country = "Chile";
    MusicVolume = 50;
    EffectsVolume = 125;
    Players[0] = "Ann";
    Players[1] = "Bo";
    PlayerCount = 2;
    PlayerIndex = 1;
    KeyCount = 5;
    KeyCodes[4] = 90;
    HighScores[1].Score[1] = "5000";
    const auto full = BuildConfigLines();
    ASSERT_EQ(full.size(), 76u);

    for (size_t n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE("lines kept: " + std::to_string(n));
        SetProfileDefaults();
        ApplyConfigLines(std::vector<std::string>(full.begin(), full.begin() + long(n)));
        EXPECT_EQ(MusicVolume, n >= 3 ? 50 : 250);
        EXPECT_EQ(EffectsVolume, n >= 4 ? 125 : 250);
        EXPECT_EQ(Country, n >= 5 ? "Chile" : "");
        EXPECT_EQ(HighScores[1].Score[1], n >= 8 ? "5000" : "1000");
        EXPECT_EQ(HighScores[10].Score[3], "100");
        EXPECT_EQ(PlayerCount, n >= 67 ? 2 : 0);
        EXPECT_EQ(PlayerIndex, n >= 68 ? 1 : 0);
        EXPECT_GE(PlayerIndex, 0);
        EXPECT_TRUE(PlayerCount == 0 || PlayerIndex < PlayerCount);
        EXPECT_EQ(KeyCount, n >= 71 ? 5 : 4);
        EXPECT_EQ(KeyCodes[0], 39);
        EXPECT_EQ(KeyCodes[4], n >= 76 ? 90 : 0);
    }
}

TEST_F(SettingsFile, DamagedNumbersAndCountsBeyondTheTablesAreKeptInBounds)
{
    struct Case {
        const char* what;
        int line; // 0-based
        std::string clear;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        { "volume not a number", 2, "loud%%%%%%", [] { EXPECT_EQ(MusicVolume, 250); } },
        { "volume with trailing text", 3, "50x%%%%%%%", [] { EXPECT_EQ(EffectsVolume, 250); } },
        { "volume out of range", 2, "9999%%%%%%", [] { EXPECT_EQ(MusicVolume, 250); } },
        { "negative volume", 3, "-25%%%%%%%", [] { EXPECT_EQ(EffectsVolume, 0); } },
        { "volume beyond 32 bits", 2, "99999999999999999999", [] { EXPECT_EQ(MusicVolume, 250); } },
        { "index past the profiles", 67, "7%%%%%%%%%", [] { EXPECT_EQ(PlayerIndex, 0); EXPECT_EQ(PlayerCount, 2); } },
        { "negative index", 67, "-1%%%%%%%%", [] { EXPECT_EQ(PlayerIndex, 0); } },
        { "negative count", 66, "-3%%%%%%%%", [] { EXPECT_EQ(PlayerCount, 0); EXPECT_EQ(PlayerIndex, 0); } },
        { "count not a number", 66, "two%%%%%%%", [] { EXPECT_EQ(PlayerCount, 0); } },
        { "key code not a number", 71, "x%%%%%%%%%", [] { EXPECT_EQ(KeyCount, 4); EXPECT_EQ(KeyCodes[0], 39); EXPECT_EQ(KeyCodes[1], 37); } },
        { "key code out of range", 72, "70000%%%%%", [] { EXPECT_EQ(KeyCodes[1], 37); } },
        { "key count beyond the table", 70, "99%%%%%%%%", [] { EXPECT_EQ(KeyCount, 21); EXPECT_EQ(KeyCodes[3], 38); } },
        { "negative key count", 70, "-4%%%%%%%%", [] { EXPECT_EQ(KeyCount, 0); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetProfileDefaults();
        Players[0] = "Ann";
        Players[1] = "Bo";
        PlayerCount = 2;
        PlayerIndex = 1;
        auto lines = BuildConfigLines();
        SetProfileDefaults();
        lines[size_t(c.line)] = Encode(c.clear);
        ApplyConfigLines(lines);
        c.check();
    }
}

TEST_F(SettingsFile, ACountClaimingMoreThanTenProfilesStillFindsTheKeys)
{
    std::vector<std::string> lines = BuildConfigLines();
    lines.resize(66);
    lines.push_back(Encode("12%%%%%%%%"));
    lines.push_back(Encode("11%%%%%%%%"));
    for (int k = 0; k < 12; ++k)
        lines.push_back(Encode("Name" + std::to_string(k) + "%%%%%"));
    lines.push_back(Encode("2%%%%%%%%%"));
    lines.push_back(Encode("65%%%%%%%%"));
    lines.push_back(Encode("66%%%%%%%%"));
    ApplyConfigLines(lines);
    EXPECT_EQ(PlayerCount, 10);
    EXPECT_EQ(PlayerIndex, 0);
    EXPECT_EQ(Players[9], "Name9");
    EXPECT_EQ(KeyCount, 2);
    EXPECT_EQ(KeyCodes[0], 65);
    EXPECT_EQ(KeyCodes[1], 66);
}

TEST_F(SettingsFile, RandomBytesNeverBreakTheLimits)
{
    std::mt19937 random(20261218);
    const std::string alphabet = std::string(TextCodec::CodeAlphabet) + "\r\n\t %x";
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> lines(size_t(random() % 120));
        for (auto& line : lines) {
            const size_t length = random() % 24;
            for (size_t i = 0; i < length; ++i)
                line += alphabet[random() % alphabet.size()];
        }
        SetProfileDefaults();
        ApplyConfigLines(lines);
        ASSERT_GE(PlayerCount, 0);
        ASSERT_LE(PlayerCount, 10);
        ASSERT_GE(PlayerIndex, 0);
        ASSERT_TRUE(PlayerCount == 0 ? PlayerIndex == 0 : PlayerIndex < PlayerCount);
        ASSERT_GE(KeyCount, 0);
        ASSERT_LE(KeyCount, 21);
        ASSERT_GE(MusicVolume, 0);
        ASSERT_LE(MusicVolume, 250);
    }
}

TEST_F(SettingsFile, NoFileLeavesTheDefaults)
{
    EXPECT_FALSE(LoadConfigFrom("Config.cfg"));
    EXPECT_EQ(MusicVolume, 250);
    EXPECT_TRUE(UseAntialias);
    EXPECT_EQ(KeyCount, 4);
}

TEST_F(SettingsFile, AFileWithLoneLineFeedsReadsTheSame)
{
    MusicVolume = 25;
    PlayerName = "Lf";
    std::string text;
    for (const auto& line : BuildConfigLines())
        text += line + "\n";
    WriteWholeFile("Config.cfg", text);
    SetProfileDefaults();
    ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
    EXPECT_EQ(MusicVolume, 25);
    EXPECT_EQ(PlayerName, "Lf");
}

TEST_F(SettingsFile, AFailedSaveLeavesThePreviousFile)
{
    MusicVolume = 25;
    ASSERT_TRUE(SaveConfigTo("Config.cfg"));
    const std::string before = ReadWholeFile("Config.cfg");
    // The temporary file cannot be made where a directory of its name stands.
    std::filesystem::create_directory("Config.cfg.tmp");
    MusicVolume = 200;
    EXPECT_FALSE(SaveConfigTo("Config.cfg"));
    EXPECT_EQ(ReadWholeFile("Config.cfg"), before);
    EXPECT_FALSE(SaveConfigTo("no-such-dir/Config.cfg"));
}

// The save of the options screen and of a granted close: the full-screen switch is taken from
// the device as it runs, whatever the flag said, and the file lands in the working directory.
TEST_F(SettingsFile, SaveTakesTheDisplayModeFromTheDevice)
{
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    ASSERT_TRUE(form->Device.Windowed());
    UseFullScreen = true;
    Country = "Peru";
    SaveConfig();
    Form1 = nullptr;
    EXPECT_FALSE(UseFullScreen);
    SetProfileDefaults();
    LoadConfig();
    EXPECT_FALSE(UseFullScreen);
    EXPECT_EQ(Country, "Peru");
    EXPECT_FALSE(std::filesystem::exists("Config.cfg.tmp"));
}

} // namespace
} // namespace vosk::test
