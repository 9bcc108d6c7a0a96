/*
 * Checks the profile list kept in globals: the names in Players, how many there are in
 * PlayerCount, and the current one in PlayerIndex and PlayerName. The fixture puts these globals
 * at their defaults around each test, and Make then fills the list through the same AddProfile the
 * tests examine. A table-driven test that changes the list has to reset it again for each case,
 * because the cases share the globals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileState.h"

namespace vosk::test {
namespace {

class ProfileList : public ProfileDefaults {
protected:
    // Selects last, because AddProfile makes each added name current. A failed ASSERT_TRUE leaves
    // only Make, so the calling test still runs on.
    void Make(const std::vector<std::string>& names, int current)
    {
        for (const auto& name : names)
            ASSERT_TRUE(AddProfile(name));
        SelectProfile(current);
    }
    std::vector<std::string> Names() const
    {
        // Reads just the first PlayerCount entries, so text left behind in a freed entry would not
        // show here.
        std::vector<std::string> names;
        for (int k = 0; k < PlayerCount; ++k)
            names.push_back(Players[k]);
        return names;
    }
};

TEST_F(ProfileList, TrimmingRemovesOnlyBlanksAtTheEnds)
{
    struct Case {
        std::string text, trimmed;
    };
    const std::vector<Case> cases = {
        { "  Anna  ", "Anna" },
        { "   ", "" },
        { "", "" },
        { "a b", "a b" },
        { "\tTab\t", "\tTab\t" },
        { " x", "x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << "\"" << c.text << "\"";
}

TEST_F(ProfileList, AddingMakesTheNewProfileCurrentUpToTen)
{
    EXPECT_FALSE(AddProfile("   "));
    EXPECT_EQ(PlayerCount, 0);
    for (int k = 0; k < 10; ++k) {
        ASSERT_TRUE(AddProfile("  P" + std::to_string(k) + "  "));
        EXPECT_EQ(PlayerCount, k + 1);
        EXPECT_EQ(PlayerIndex, k);
        EXPECT_EQ(PlayerName, "P" + std::to_string(k));
    }
    EXPECT_FALSE(AddProfile("Eleventh"));
    EXPECT_EQ(PlayerCount, 10);
    EXPECT_EQ(PlayerName, "P9");
}

TEST_F(ProfileList, RemovingTheCurrentProfileClosesTheGap)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int current;
        std::vector<std::string> left;
        int index;
        std::string name;
    };
    // The index stays where it is unless it would pass the new end: removing row 1 of three leaves
    // 1, now "C", while removing row 2 steps back to 1, "B".
    const std::vector<Case> cases = {
        { "last of three", { "A", "B", "C" }, 2, { "A", "B" }, 1, "B" },
        { "first of three", { "A", "B", "C" }, 0, { "B", "C" }, 0, "B" },
        { "middle of three", { "A", "B", "C" }, 1, { "A", "C" }, 1, "C" },
        { "the only one", { "A" }, 0, {}, 0, "" },
        { "one of two equal names", { "Same", "Same" }, 1, { "Same" }, 0, "Same" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetProfileDefaults();
        Make(c.names, c.current);
        RemoveCurrentProfile();
        EXPECT_EQ(Names(), c.left);
        EXPECT_EQ(PlayerIndex, c.index);
        EXPECT_EQ(PlayerName, c.name);
        // The later names move down, so the freed entry is the old last one whichever row was
        // removed: Players[2] for three names.
        EXPECT_EQ(Players[int(c.names.size()) - 1], "") << "the freed entry is emptied";
    }
}

TEST_F(ProfileList, RemovingWithNoProfileChangesNothing)
{
    RemoveCurrentProfile();
    EXPECT_EQ(PlayerCount, 0);
    EXPECT_EQ(PlayerIndex, 0);
}

TEST_F(ProfileList, SelectingARowOutsideTheListLeavesNoCurrentProfile)
{
    Make({ "A", "B" }, 0);
    SelectProfile(1);
    EXPECT_EQ(PlayerName, "B");
    // With two names the valid rows are 0 and 1. Index 0 is also the answer for a bad row, so the
    // empty PlayerName is what tells that no profile is current.
    for (int row : { -1, 2, 10 }) {
        SelectProfile(row);
        EXPECT_EQ(PlayerIndex, 0) << row;
        EXPECT_EQ(PlayerName, "") << row;
    }
}

} // namespace
} // namespace vosk::test
