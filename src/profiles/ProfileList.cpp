/*
 * Edits the profile table in place, keeping the used slots contiguous from 0 to PlayerCount - 1.
 * PlayerName is a copy, so every change of the index or its slot must refresh it.
 */
#include "profiles/ProfileList.h"

#include "profiles/ProfileState.h"

namespace vosk {

std::string TrimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool AddProfile(const std::string& text)
{
    std::string name = TrimBlanks(text);
    if (name.empty() || PlayerCount >= MaxPlayers || PlayerCount < 0)
        return false;
    Players[PlayerCount] = std::move(name);
    ++PlayerCount;
    PlayerIndex = PlayerCount - 1;
    PlayerName = Players[PlayerIndex];
    return true;
}

void SelectProfile(int row)
{
    if (row >= 0 && row < PlayerCount && row < MaxPlayers) {
        PlayerIndex = row;
        PlayerName = Players[PlayerIndex];
    } else {
        PlayerIndex = 0;
        PlayerName.clear();
    }
}

void RemoveCurrentProfile()
{
    const int count = PlayerCount;
    const int index = PlayerIndex;
    if (count <= 0 || count > MaxPlayers || index < 0 || index >= count)
        return;
    for (int j = index; j <= count - 2; ++j)
        Players[j] = Players[j + 1];
    Players[count - 1].clear();
    // With three profiles and index 1, slot 2 has moved to 1 and the index stays. A sole profile
    // also keeps index 0, whose slot is now empty, so PlayerName ends up empty.
    if (index == count - 1 && count > 1)
        PlayerIndex = index - 1;
    PlayerCount = count - 1;
    PlayerName = Players[PlayerIndex];
}

} // namespace vosk
