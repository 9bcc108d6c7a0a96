#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "app/TextCodec.h"
#include "profiles/ProfileState.h"
#include "profiles/Settings.h"

namespace vosk::test {
namespace {

using TextCodec::Decode;
using TextCodec::Encode;

// Builds on ProfileDefaults, which resets the globals before and after each test, and adds a
// scratch directory that lives as long as the test.
class SettingsFile : public ProfileDefaults {
protected:
    // Saves the current values, puts every default back and reads the file again.
    void RoundTrip()
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // checks still run.
        ASSERT_TRUE(SaveConfigTo("Config.cfg"));
        // Without this reset a field missing from the file would still hold its saved value and
        // seem to have survived.
        SetProfileDefaults();
        ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
    }

    ScratchDir dir { "settings" };
};

// Splits strictly at CR LF and keeps empty lines, since an empty line has a meaning in this
// format. The last CR LF ends a line and starts no new one: "a\r\n\r\n" gives "a" and "". A
// missing end is reported and stops the loop.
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
    // Six lines for switches, volumes, country and current name, 60 for three tables of ten names
    // and scores, then player count, index, key count and four key codes: 6 + 60 + 2 + 1 + 4 = 73.
    // There are no profile names yet.
    ASSERT_EQ(lines.size(), 73u);
    EXPECT_EQ(Decode(lines[0]), "false");
    EXPECT_EQ(lines[1].size(), 7u) << "\"true\" is encoded without fill";
    // The length is given because the text begins with a zero byte, at which a plain string
    // literal would end. Four bytes written without fill come back as five, with that zero in
    // front.
    EXPECT_EQ(Decode(lines[1]), std::string("\0true", 5));
    // Numbers such as volumes, counts and key codes are filled with "%" to ten bytes, while
    // high-score entries are filled to a multiple of five, as in "1000%".
    EXPECT_EQ(Decode(lines[2]), "250%%%%%%%");
    EXPECT_EQ(lines[4], "") << "an empty country is an empty line";
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(Decode(lines[6]), "Anonymous%") << "line 7: easy row 1 name";
    EXPECT_EQ(Decode(lines[7]), "1000%");
    EXPECT_EQ(Decode(lines[25]), "100%%") << "line 26: easy row 10 score";
    EXPECT_EQ(Decode(lines[66]), "0%%%%%%%%%");
    EXPECT_EQ(Decode(lines[67]), "0%%%%%%%%%");
    // With no profiles the key count directly follows the player index; each name in the file
    // moves it and the codes down by one line.
    EXPECT_EQ(Decode(lines[68]), "4%%%%%%%%%");
    EXPECT_EQ(Decode(lines[69]), "39%%%%%%%%");
    EXPECT_EQ(Decode(lines[72]), "38%%%%%%%%");
}

// Two profiles, the second current: what the damaged files below started from.
void SetTwoProfiles()
{
    Players[0] = "Ann";
    Players[1] = "Bo";
    PlayerCount = 2;
    PlayerIndex = 1;
}

struct RoundTripCase {
    const char* what;
    std::function<void()> set;
    std::function<void()> check;
};

TEST_F(SettingsFile, EveryFieldSurvivesASaveAndALoad)
{
    // High scores are indexed by row and then by table, both from 1: HighScores[5].Name[2] is the
    // fifth medium row. The set and check functions capture nothing and work on the globals.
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
                // The slot after the last name stays empty, so the key count that follows the
                // names was not read as one.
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
        // Each case starts from defaults, or values set by the case before it would be saved along
        // with its own.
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

    // Building the lines is not free of side effects: it also strips the fill from Country and
    // PlayerName in memory. The profile names are left alone and lose theirs when they are read
    // back.
    const auto lines = BuildConfigLines();
    // The current name and the country lose their fill already when they are written.
    EXPECT_EQ(Country, "50");
    EXPECT_EQ(PlayerName, "");
    EXPECT_EQ(Decode(lines[4]), "50%%%");
    EXPECT_EQ(Players[0], "Rate100%") << "a profile keeps its name in memory";

    RoundTrip();
    EXPECT_EQ(Players[0], "Rate100");
    // A name made of fill alone comes back empty, though its profile is still counted.
    EXPECT_EQ(Players[1], "");
    EXPECT_EQ(Country, "50");
    EXPECT_EQ(PlayerName, "");
    EXPECT_EQ(HighScores[3].Name[1], "") << "the decoded fill decides, not the value left after it";
    EXPECT_EQ(HighScores[4].Name[1], "Anonymous");
}

TEST_F(SettingsFile, OnlyAnEmptyHighScoreLineKeepsTheResetEntry)
{
    auto lines = BuildConfigLines();
    // A line that decodes to fill alone is a value, namely the empty one, and replaces the reset
    // entry. A line with no characters at all is no value, so the reset entry stays: here the name
    // becomes empty while the score remains 1000.
    lines[6] = Encode("%%%%%");  // easy row 1 name: fill alone
    lines[7] = "";               // easy row 1 score: empty line
    lines[26] = Encode("%%%%%"); // medium row 1 name
    lines[27] = Encode("%%%%%"); // medium row 1 score
    SetProfileDefaults();
    ApplyConfigLines(lines);
    EXPECT_EQ(HighScores[1].Name[1], "");
    EXPECT_EQ(HighScores[1].Score[1], "1000");
    EXPECT_EQ(HighScores[1].Name[2], "");
    EXPECT_EQ(HighScores[1].Score[2], "");
}

TEST_F(SettingsFile, AFiveByteNameIsFilledOnlyAsAProfileName)
{
    Players[0] = "Nadia";
    PlayerCount = 1;
    PlayerName = "Nadia";
    const auto lines = BuildConfigLines();
    EXPECT_EQ(Decode(lines[5]), "Nadia");
    // The current name is already a multiple of five bytes and gets no fill, but the same name in
    // the profile list gets five more bytes. Loading removes them again.
    EXPECT_EQ(Decode(lines[68]), "Nadia%%%%%");
}

TEST_F(SettingsFile, OnlyTheExactTextFalseTurnsASwitchOff)
{
    struct Case {
        std::string line1;
        bool fullScreen;
    };
    // A switch is compared as decoded, with its fill still on, so even "false%" counts as on.
    // Empty and undecodable lines also turn it on.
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
        // Starts from off, so a result of on must have come from the line.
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
    // Decodes to 9, which would pass as a key code. The key count of 4 ends the list, not the look
    // of the line, so KeyCodes[4] must stay 0.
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
    // 66 fixed lines, count and index, two names, the key count and five codes: 66 + 2 + 2 + 1 + 5
    // = 76.
    ASSERT_EQ(full.size(), 76u);

    // Runs from no lines at all up to the complete file.
    for (size_t n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE("lines kept: " + std::to_string(n));
        SetProfileDefaults();
        ApplyConfigLines(std::vector<std::string>(full.begin(), full.begin() + long(n)));
        EXPECT_EQ(MusicVolume, n >= 3 ? 50 : 250);
        EXPECT_EQ(EffectsVolume, n >= 4 ? 125 : 250);
        EXPECT_EQ(Country, n >= 5 ? "Chile" : "");
        EXPECT_EQ(HighScores[1].Score[1], n >= 8 ? "5000" : "1000");
        EXPECT_EQ(HighScores[10].Score[3], "100");
        // The count is believed as soon as its line is there, even while the names after it are
        // still cut off.
        EXPECT_EQ(PlayerCount, n >= 67 ? 2 : 0);
        EXPECT_EQ(PlayerIndex, n >= 68 ? 1 : 0);
        EXPECT_GE(PlayerIndex, 0);
        EXPECT_TRUE(PlayerCount == 0 || PlayerIndex < PlayerCount);
        EXPECT_EQ(KeyCount, n >= 71 ? 5 : 4);
        EXPECT_EQ(KeyCodes[0], 39);
        // The fifth code is the very last line, so it takes the complete file; with 71 to 75 lines
        // the key count is already 5 and this slot still 0.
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
    // Text that is not a whole number is refused entirely, so "50x" is not read as 50. A negative
    // volume becomes 0, whereas a negative player or key count is replaced by what the file's
    // layout shows. An index outside the profiles becomes 0. A key code above 255 or written with
    // a sign leaves that slot's default, and the codes after it are still read.
    const std::vector<Case> cases = {
        { "volume not a number", 2, "loud%%%%%%", [] { EXPECT_EQ(MusicVolume, 250); } },
        { "volume with trailing text", 3, "50x%%%%%%%", [] { EXPECT_EQ(EffectsVolume, 250); } },
        { "volume out of range", 2, "9999%%%%%%", [] { EXPECT_EQ(MusicVolume, 250); } },
        { "negative volume", 3, "-25%%%%%%%", [] { EXPECT_EQ(EffectsVolume, 0); } },
        { "volume beyond 32 bits", 2, "99999999999999999999", [] { EXPECT_EQ(MusicVolume, 250); } },
        { "index past the profiles", 67, "7%%%%%%%%%", [] { EXPECT_EQ(PlayerIndex, 0); EXPECT_EQ(PlayerCount, 2); } },
        { "negative index", 67, "-1%%%%%%%%", [] { EXPECT_EQ(PlayerIndex, 0); } },
        { "negative count", 66, "-3%%%%%%%%", [] { EXPECT_EQ(PlayerCount, 2); EXPECT_EQ(PlayerIndex, 1); } },
        { "count not a number", 66, "two%%%%%%%", [] { EXPECT_EQ(PlayerCount, 2); EXPECT_EQ(Players[1], "Bo"); } },
        { "key code not a number", 71, "x%%%%%%%%%", [] { EXPECT_EQ(KeyCount, 4); EXPECT_EQ(KeyCodes[0], 39); EXPECT_EQ(KeyCodes[1], 37); } },
        { "key code out of range", 72, "70000%%%%%", [] { EXPECT_EQ(KeyCodes[1], 37); } },
        { "key code the keyboard never sends", 72, "256%%%%%%%", [] { EXPECT_EQ(KeyCodes[1], 37); } },
        { "negative key code", 72, "-65%%%%%%%", [] { EXPECT_EQ(KeyCodes[1], 37); } },
        { "highest key code", 72, "255%%%%%%%", [] { EXPECT_EQ(KeyCodes[1], 255); } },
        { "key code with a sign", 72, "+65%%%%%%%", [] { EXPECT_EQ(KeyCodes[1], 37); } },
        { "key count not a number: the lines after it are the codes", 70, "four%%%%%%",
            [] { EXPECT_EQ(KeyCount, 4); EXPECT_EQ(KeyCodes[3], 38); } },
        { "key count beyond the table: the codes the file holds", 70, "99%%%%%%%%",
            [] { EXPECT_EQ(KeyCount, 4); EXPECT_EQ(KeyCodes[3], 38); } },
        { "negative key count: the codes the file holds", 70, "-4%%%%%%%%",
            [] { EXPECT_EQ(KeyCount, 4); EXPECT_EQ(KeyCodes[3], 38); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetProfileDefaults();
        SetTwoProfiles();
        auto lines = BuildConfigLines();
        SetProfileDefaults();
        // The clear text already carries its fill, so the line has the form a real save would give
        // it, except for its content.
        lines[size_t(c.line)] = Encode(c.clear);
        ApplyConfigLines(lines);
        c.check();
    }
}

TEST_F(SettingsFile, ACountClaimingMoreThanTenProfilesStillFindsTheKeys)
{
    std::vector<std::string> lines = BuildConfigLines();
    // Keeps the fixed part and drops the counts, names and keys, which are then written anew with
    // twelve names.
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
    // Index 11 would suit twelve profiles but not the ten that are kept, so it falls back to 0.
    EXPECT_EQ(PlayerIndex, 0);
    EXPECT_EQ(Players[9], "Name9");
    // The last two names are passed over, not stored, and the key count is read from the line
    // after the twelfth name.
    EXPECT_EQ(KeyCount, 2);
    EXPECT_EQ(KeyCodes[0], 65);
    EXPECT_EQ(KeyCodes[1], 66);
}

// The file's length and fixed layout tell where the profile names end, whatever the count
// line says: the profiles are kept and the key lines are never read as names.
TEST_F(SettingsFile, ADamagedPlayerCountStillFindsTheNamesAndTheKeys)
{
    struct Case {
        const char* what;
        std::string countLine;
    };
    const std::vector<Case> cases = {
        { "count unreadable", "!!!!" },
        { "count not a number", Encode("x%%%%%%%%%") },
        { "count empty", "" },
        { "count 12 with two names", Encode("12%%%%%%%%") },
        { "count 1 with two names", Encode("1%%%%%%%%%") },
        { "count 0 with two names", Encode("0%%%%%%%%%") },
        { "count 3 with two names", Encode("3%%%%%%%%%") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetProfileDefaults();
        SetTwoProfiles();
        KeyCount = 5;
        // The fifth key is not one of the defaults, so finding 90 again proves the codes were read
        // from the right lines.
        KeyCodes[4] = 90;
        auto lines = BuildConfigLines();
        ASSERT_EQ(lines.size(), 76u);
        lines[66] = c.countLine;
        SetProfileDefaults();
        ApplyConfigLines(lines);
        EXPECT_EQ(PlayerCount, 2);
        EXPECT_EQ(PlayerIndex, 1);
        EXPECT_EQ(Players[0], "Ann");
        EXPECT_EQ(Players[1], "Bo");
        EXPECT_EQ(Players[2], "");
        EXPECT_EQ(KeyCount, 5);
        EXPECT_EQ(KeyCodes[0], 39);
        EXPECT_EQ(KeyCodes[4], 90);
    }
}

// The same with the key-count line damaged instead. The count line, the names and the codes
// after the damaged line still make up the file's length, so that is the reading: a key code
// such as Tab or Enter, or a name made of digits, is never taken as a count in its place.
TEST_F(SettingsFile, ADamagedKeyCountStillFindsTheNamesAndTheKeys)
{
    const std::vector<std::pair<const char*, std::string>> damages = {
        { "empty", "" },
        { "unreadable", "!!!!" },
        { "two unreadable characters", "!!" },
        { "too large", Encode("99999%%%%%") },
        { "more than the table holds", Encode("50%%%%%%%%") },
        { "negative", Encode("-3%%%%%%%%") },
    };
    std::vector<std::vector<uint16_t>> keySets = { { 65, 9, 46, 90, 16 } };
    for (uint16_t first : { 9, 13, 16, 17, 18, 21 })
        keySets.push_back({ first, 37, 32, 38 });
    for (const auto& [damage, keyCountLine] : damages) {
        for (const auto& keys : keySets) {
            for (const char* firstName : { "Ann", "3", "9", "21" }) {
                SCOPED_TRACE(std::string(damage) + ", first key " + std::to_string(keys[0]) + ", first name "
                    + firstName);
                SetProfileDefaults();
                Players[0] = firstName;
                Players[1] = "Bo";
                PlayerCount = 2;
                PlayerIndex = 1;
                KeyCount = int32_t(keys.size());
                for (size_t k = 0; k < keys.size(); ++k)
                    KeyCodes[int(k)] = keys[k];
                auto lines = BuildConfigLines();
                lines[70] = keyCountLine;
                SetProfileDefaults();
                ApplyConfigLines(lines);
                EXPECT_EQ(PlayerCount, 2);
                EXPECT_EQ(PlayerIndex, 1);
                EXPECT_EQ(Players[0], firstName);
                EXPECT_EQ(Players[1], "Bo");
                EXPECT_EQ(Players[2], "");
                // Stops here on a wrong count, before the loop compares code by code.
                ASSERT_EQ(KeyCount, int32_t(keys.size()));
                for (size_t k = 0; k < keys.size(); ++k)
                    EXPECT_EQ(KeyCodes[int(k)], keys[k]) << "key " << k;
                // The slot behind the last key keeps its default of 0, so no further line was
                // taken for a code.
                EXPECT_EQ(KeyCodes[int(keys.size())], 0);
            }
        }
    }
}

// Both counts damaged to the largest 32-bit number over three names: no count can be
// believed, and the names end where the first line that is no name stands.
TEST_F(SettingsFile, BothCountsHugeStillFindTheNamesAndTheKeys)
{
    for (const char* firstCode : { "39%%%%%%%%", "70000%%%%%" }) {
        SCOPED_TRACE(std::string("first code ") + firstCode);
        SetProfileDefaults();
        Players[0] = "Ann";
        Players[1] = "Bo";
        Players[2] = "Cy";
        PlayerCount = 3;
        auto lines = BuildConfigLines();
        ASSERT_EQ(lines.size(), 76u);
        lines[66] = Encode("2147483647");
        lines[71] = Encode("2147483647");
        lines[72] = Encode(firstCode);
        SetProfileDefaults();
        ApplyConfigLines(lines);
        EXPECT_EQ(PlayerCount, 3);
        EXPECT_EQ(Players[2], "Cy");
        EXPECT_EQ(Players[3], "");
        EXPECT_EQ(KeyCount, 4);
        EXPECT_EQ(KeyCodes[0], 39) << "a code no key sends keeps the default";
        EXPECT_EQ(KeyCodes[3], 38);
    }
}

// The first damaged file of the review, on disk: a player count no one can read.
TEST_F(SettingsFile, AFileWithAnUnreadableCountKeepsBothProfiles)
{
    Players[0] = "Ann";
    Players[1] = "Bo";
    PlayerCount = 2;
    auto lines = BuildConfigLines();
    lines[66] = "#?";
    // Joined by hand with CR LF, because SaveConfigTo would write a sound count again. Unlike the
    // tests above, this one takes the damaged line through LoadConfigFrom.
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    WriteWholeFile("Config.cfg", text);
    SetProfileDefaults();
    ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
    EXPECT_EQ(PlayerCount, 2);
    EXPECT_EQ(Players[1], "Bo");
    EXPECT_EQ(KeyCount, 4);
    EXPECT_EQ(KeyCodes[3], 38);
}

// A line longer than its value can hold is read only as far as the value goes; the rest is
// passed over, and the lines after it are read as usual.
TEST_F(SettingsFile, AnOverlongLineIsReadOnlyAsFarAsItsValueGoes)
{
    struct Case {
        const char* what;
        size_t line;
        std::function<void()> check;
    };
    const std::string huge = Encode(std::string(300000, 'W'));
    // The limits are 16 bytes for names, 24 for the country and 11 for a score. A volume has no
    // such cut: a long run of letters is no number, so the default of 250 stays.
    const std::vector<Case> cases = {
        { "current name", 5, [] { EXPECT_EQ(PlayerName, std::string(16, 'W')); } },
        { "country", 4, [] { EXPECT_EQ(Country, std::string(24, 'W')); } },
        { "high-score name", 6, [] { EXPECT_EQ(HighScores[1].Name[1], std::string(16, 'W')); } },
        { "high-score score", 7, [] { EXPECT_EQ(HighScores[1].Score[1], std::string(11, 'W')); } },
        { "profile name", 68, [] { EXPECT_EQ(Players[0], std::string(16, 'W')); } },
        { "volume", 2, [] { EXPECT_EQ(MusicVolume, 250); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetProfileDefaults();
        Players[0] = "Ann";
        PlayerCount = 1;
        // Differs from the default, so the check below proves that the line right after an
        // overlong volume was still read from its own place.
        EffectsVolume = 100;
        auto lines = BuildConfigLines();
        lines[c.line] = huge;
        SetProfileDefaults();
        ApplyConfigLines(lines);
        c.check();
        EXPECT_EQ(EffectsVolume, 100);
        EXPECT_EQ(PlayerCount, 1);
        EXPECT_EQ(KeyCount, 4);
        EXPECT_EQ(KeyCodes[3], 38);
        const auto written = BuildConfigLines();
        // The next save writes the cut values, so none of the 300000 bytes' length gets back into
        // the lines.
        for (const auto& line : written)
            EXPECT_LE(line.size(), 40u);
    }
}

// A value cut to its length must not end in fill either, or each save and load would change it.
TEST_F(SettingsFile, AValueCutToItsLengthKeepsNoFillAtItsEnd)
{
    auto lines = BuildConfigLines();
    // The first 11 bytes are "1234567890%", and the fill at their end has to go as well, which
    // leaves ten digits. Removing fill before the cut alone would keep the "%".
    lines[7] = Encode("1234567890%9%%%");      // easy row 1 score: the cut falls after a "%"
    lines[5] = Encode("ABCDEFGHIJKLMNO%QRST"); // current name, the same at 16 bytes
    SetProfileDefaults();
    ApplyConfigLines(lines);
    EXPECT_EQ(HighScores[1].Score[1], "1234567890");
    EXPECT_EQ(PlayerName, "ABCDEFGHIJKLMNO");
    const auto written = BuildConfigLines();
    SetProfileDefaults();
    ApplyConfigLines(written);
    // Building, applying and building again must give the same lines, so repeated saves and loads
    // no longer change anything.
    EXPECT_EQ(BuildConfigLines(), written);
}

TEST_F(SettingsFile, TheLongestValuesTheGameWritesComeBackWhole)
{
    // These lengths are exactly the limits at which longer values are cut, so one byte less in a
    // limit would show here. The ten-digit score fits within its 11 bytes.
    PlayerName = std::string(16, 'n');
    Country = std::string(24, 'c');
    Players[0] = std::string(16, 'p');
    PlayerCount = 1;
    HighScores[2].Name[3] = std::string(16, 'h');
    HighScores[2].Score[3] = "2147483647";
    KeyCount = 21;
    MusicVolume = 0;
    RoundTrip();
    EXPECT_EQ(PlayerName, std::string(16, 'n'));
    EXPECT_EQ(Country, std::string(24, 'c'));
    EXPECT_EQ(Players[0], std::string(16, 'p'));
    EXPECT_EQ(HighScores[2].Name[3], std::string(16, 'h'));
    EXPECT_EQ(HighScores[2].Score[3], "2147483647");
    EXPECT_EQ(KeyCount, 21);
    EXPECT_EQ(MusicVolume, 0);
}

TEST_F(SettingsFile, RandomBytesNeverBreakTheLimits)
{
    // A fixed seed, and plain remainders instead of library distributions, give the same lines on
    // every run, so a failing round can be repeated.
    std::mt19937 random(20261218);
    // Mostly characters of the code itself, so that many lines decode to something, mixed with a
    // few others.
    const std::string alphabet = std::string(TextCodec::CodeAlphabet) + "\r\n\t %x";
    for (int round = 0; round < 200; ++round) {
        // From 0 to 119 lines, so some rounds end inside the fixed part and others run on past the
        // counts, names and keys.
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
        // The index must point at an existing profile, or be 0 when there is none.
        ASSERT_TRUE(PlayerCount == 0 ? PlayerIndex == 0 : PlayerIndex < PlayerCount);
        ASSERT_GE(KeyCount, 0);
        ASSERT_LE(KeyCount, 21);
        ASSERT_GE(MusicVolume, 0);
        ASSERT_LE(MusicVolume, 250);
    }
}

TEST_F(SettingsFile, NoFileLeavesTheDefaults)
{
    // A missing file is reported by the result alone, and the defaults from the fixture's SetUp
    // stay as they were.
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
    // Saving writes CR LF, but loading must also accept a lone line feed, as an editor may leave
    // behind.
    for (const auto& line : BuildConfigLines())
        text += line + "\n";
    WriteWholeFile("Config.cfg", text);
    SetProfileDefaults();
    ASSERT_TRUE(LoadConfigFrom("Config.cfg"));
    EXPECT_EQ(MusicVolume, 25);
    EXPECT_EQ(PlayerName, "Lf");
}

} // namespace
} // namespace vosk::test
