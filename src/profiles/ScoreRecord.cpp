/*
 * Ranks a finished game's score in the local table of its difficulty and picks the next screen
 * from the result. RecordScore relies on InsertHighScore returning 0 for a score that did not
 * place.
 */
#include "profiles/ScoreRecord.h"

#include <charconv>
#include <limits>

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

namespace {

// The settings file stores scores as text; a damaged one must not outrank a real score.
int64_t StoredScore(const std::string& text)
{
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Text such as "12a" parses as 12 but stops before the end, so it is refused as well.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::numeric_limits<int64_t>::min();
    return value;
}

} // namespace

int InsertHighScore(int difficulty, const std::string& name, int32_t score)
{
    if (difficulty < 0 || difficulty > 2)
        return 0;
    const int d = difficulty + 1;
    int row = 0;
    for (int i = 1; i <= 10; ++i) {
        if (StoredScore(HighScores[i].Score[d]) <= score) {
            row = i;
            break;
        }
    }
    if (row == 0)
        return 0;
    // Copies from the bottom up so that no row is overwritten before it has moved. In a freshly
    // reset table 700 takes row 4, the old 700 goes to row 5 and the 100 drops out.
    for (int j = 9; j >= row; --j) {
        HighScores[j + 1].Name[d] = HighScores[j].Name[d];
        HighScores[j + 1].Score[d] = HighScores[j].Score[d];
    }
    HighScores[row].Name[d] = name;
    HighScores[row].Score[d] = std::to_string(score);
    return row;
}

void RecordScore()
{
    const int32_t score = Form1 ? Form1->GetScore() : 0;
    if (InsertHighScore(Difficulty, PlayerName, score) != 0) {
        ScoreTableView = Difficulty;
        EnterScreen(gsHighScore);
    } else {
        EnterScreen(gsMainMenu);
    }
}

} // namespace vosk
