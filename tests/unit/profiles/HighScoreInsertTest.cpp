/*
 * Checks how a new score is placed in the shared HighScores tables, which hold text in rows 1 to
 * 10 and columns 1 to 3. Difficulty d, from 0 to 2, lands in column d + 1. The tests start from a
 * known reset table, insert, then compare the returned row with the shifted columns, where row 0
 * means nothing was stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "profiles/ProfileState.h"
#include "profiles/ScoreRecord.h"
#include "profiles/Settings.h"

namespace vosk::test {
namespace {

using HighScoreInsert = ProfileDefaults;

// Rows count from 1 in HighScores but from 0 in the returned vector, so row r is found at index r
// - 1.
std::vector<std::string> Column(int d, bool names)
{
    std::vector<std::string> column;
    for (int r = 1; r <= 10; ++r)
        column.push_back(names ? HighScores[r].Name[d] : HighScores[r].Score[d]);
    return column;
}

TEST_F(HighScoreInsert, TheResetTablesReadAnonymousFromAThousandDown)
{
    for (int d = 1; d <= 3; ++d) {
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ(HighScores[r].Rank[d], std::to_string(r));
            EXPECT_EQ(HighScores[r].Name[d], "Anonymous");
            EXPECT_EQ(HighScores[r].Score[d], std::to_string((11 - r) * 100));
        }
    }
}

// Against the reset table of 1000 down to 100: the row taken and the scores afterwards.
TEST_F(HighScoreInsert, AScoreTakesTheFirstRowItReachesAtEveryRank)
{
    struct Case {
        int32_t score;
        int row;
    };
    std::vector<Case> cases = { { 1001, 1 }, { 999999, 1 }, { 99, 0 }, { 0, 0 }, { -5, 0 } };
    for (int r = 1; r <= 10; ++r) {
        cases.push_back({ (11 - r) * 100, r });      // equal: above the stored one
        cases.push_back({ (11 - r) * 100 + 50, r }); // between two rows
    }
    for (const auto& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        ResetHighScores();
        EXPECT_EQ(InsertHighScore(1, "New", c.score), c.row);
        const auto scores = Column(2, false);
        const auto names = Column(2, true);
        std::vector<std::string> want;
        for (int r = 1; r <= 10; ++r)
            want.push_back(std::to_string((11 - r) * 100));
        // Builds the expected table by the same shift: 950 returns row 2, goes in at index 1, and
        // the old 100 falls off the end. With row 0 the reset scores must stand unchanged.
        if (c.row != 0) {
            want.insert(want.begin() + (c.row - 1), std::to_string(c.score));
            want.pop_back();
            EXPECT_EQ(names[size_t(c.row - 1)], "New");
        }
        EXPECT_EQ(scores, want);
        EXPECT_EQ(Column(1, false), Column(3, false)) << "the other tables keep their rows";
        EXPECT_EQ(HighScores[10].Name[1], "Anonymous");
        EXPECT_EQ(HighScores[1].Rank[2], "1");
    }
}

TEST_F(HighScoreInsert, NamesMoveDownWithTheirScores)
{
    // 500 ties with row 6 and takes it; 2000 then takes row 1 and pushes that entry to row 7. The
    // reset scores 100 and 200 fall out.
    InsertHighScore(2, "First", 500);
    InsertHighScore(2, "Second", 2000);
    EXPECT_EQ(HighScores[1].Name[3], "Second");
    EXPECT_EQ(HighScores[7].Name[3], "First");
    EXPECT_EQ(HighScores[7].Score[3], "500");
    EXPECT_EQ(HighScores[8].Score[3], "500") << "the old 500 sits below the new one";
    EXPECT_EQ(HighScores[8].Name[3], "Anonymous");
    EXPECT_EQ(HighScores[10].Score[3], "300") << "the last two entries dropped out";
}

TEST_F(HighScoreInsert, AStoredScoreThatIsNoNumberRanksLowest)
{
    // Score 1 is below 1000 and 900, so row 3 is the first it can beat, and "lots" moves to row 4.
    HighScores[3].Score[1] = "lots";
    HighScores[4].Score[1] = "";
    EXPECT_EQ(InsertHighScore(0, "Low", 1), 3);
    EXPECT_EQ(HighScores[4].Score[1], "lots");
    EXPECT_EQ(InsertHighScore(5, "Bad difficulty", 5000), 0);
}

} // namespace
} // namespace vosk::test
