#pragma once

#include <cstdint>
#include <string>

namespace vosk {

// Puts a score into the local table of a difficulty (0 easy, 1 medium, 2 hard): the first row
// whose stored score is at most the new one takes it and the rows below move down one, the
// last row's entry dropping out. An equal stored score ends up below the new one. A stored
// score that is not a decimal integer counts as the lowest possible score. Returns the row
// taken (1 to 10), or 0 when the score is below every row; other columns never change.
int InsertHighScore(int difficulty, const std::string& name, int32_t score);

// The end of a finished game: inserts the form's score under PlayerName into the table of
// Difficulty, then shows that table (ScoreTableView := Difficulty) when the score entered
// it, else the main menu.
void RecordScore();

} // namespace vosk
