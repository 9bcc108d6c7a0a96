// Feeds arbitrary bytes to the settings-file reader as the lines of "Config.cfg": it must keep
// every count and index within its table and every value within what its line can hold, and
// what it read must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "profiles/ProfileState.h"
#include "profiles/Settings.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vosk;
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size && lines.size() < 400; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += char(data[i]);
    }
    SetProfileDefaults();
    ApplyConfigLines(lines);
    Require(PlayerCount >= 0 && PlayerCount <= MaxPlayers);
    Require(PlayerIndex >= 0 && (PlayerCount == 0 ? PlayerIndex == 0 : PlayerIndex < PlayerCount));
    Require(KeyCount >= 0 && KeyCount <= MaxKeyCodes);
    Require(MusicVolume >= 0 && MusicVolume <= 250 && EffectsVolume >= 0 && EffectsVolume <= 250);
    Require(PlayerName.size() <= 16 && Country.size() <= 24);
    for (int k = 0; k < MaxPlayers; ++k)
        Require(Players[k].size() <= 16 && (k < PlayerCount || Players[k].empty()));
    for (int d = 1; d <= 3; ++d) {
        for (int r = 1; r <= 10; ++r)
            Require(HighScores[r].Name[d].size() <= 16 && HighScores[r].Score[d].size() <= 11);
    }
    for (int k = 0; k < MaxKeyCodes; ++k)
        Require(KeyCodes[k] <= 255);

    // An empty high-score entry (read from a line of fill alone) is written as an empty line,
    // which reads back as the reset entry: take that step here, before the check below.
    const auto read = HighScores;
    ResetHighScores();
    for (int d = 1; d <= 3; ++d) {
        for (int r = 1; r <= 10; ++r) {
            if (!read[r].Name[d].empty())
                HighScores[r].Name[d] = read[r].Name[d];
            if (!read[r].Score[d].empty())
                HighScores[r].Score[d] = read[r].Score[d];
        }
    }

    // A second pass over the written lines changes nothing more (the fill is already gone).
    const std::vector<std::string> written = BuildConfigLines();
    Require(written.size() == size_t(69 + PlayerCount + KeyCount));
    SetProfileDefaults();
    ApplyConfigLines(written);
    Require(BuildConfigLines() == written);
    return 0;
}
