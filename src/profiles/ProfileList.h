#pragma once

#include <string>

namespace vosk {

// The profile operations behind the player screens. After each one PlayerName equals
// Players[PlayerIndex] (empty with no profile).

// The text without the blanks (code 32 only) at its front and end.
std::string TrimBlanks(const std::string& text);

// Adds a profile named by the trimmed text and makes it current; false (nothing changes)
// when the trimmed text is empty or ten profiles exist.
bool AddProfile(const std::string& text);

// Makes the profile at a list row current; a row outside the profiles (-1: none selected)
// leaves no current profile: index 0 and an empty name.
void SelectProfile(int row);

// Removes the current profile, closing the gap; the one after it becomes current, or the
// one before when it was the last. Does nothing with no profile.
void RemoveCurrentProfile();

} // namespace vosk
