#include "profiles/Settings.h"

#include <string>

#include "profiles/ProfileState.h"

namespace vosk {

void ResetHighScores()
{
    for (int d = 1; d <= 3; ++d) {
        for (int r = 1; r <= 10; ++r) {
            HighScores[r].Rank[d] = std::to_string(r);
            HighScores[r].Name[d] = "Anonymous";
            HighScores[r].Score[d] = std::to_string((11 - r) * 100);
        }
    }
}

// The settings file's reader and writer come with the profile screens; until then the
// defaults stand and nothing is written.
void LoadConfig() { }

void SaveConfig() { }

} // namespace vosk
