#pragma once

#include <cstdint>

namespace vosk {

// The id of the current screen. Ids 5 and 11 name no screen and have no steps; gsMenuLeft is
// only the value the main menu's leave step leaves behind.
enum TGameState : uint8_t {
    gsExitToMenu = 0,
    gsNameEntry = 1,
    gsMenuLeft = 2,
    gsLogo = 3,
    gsMainMenu = 4,
    gsNone5 = 5,
    gsHelp = 6,
    gsOptions = 7,
    gsHighScore = 8,
    gsClearScores = 9,
    gsExitGame = 10,
    gsNone11 = 11,
    gsLevel = 12,
    gsGameOver = 13,
    gsChooseDifficulty = 14,
    gsStageComplete = 15,
    gsPause = 16,
    gsCreatePlayer = 17,
    gsChangePlayer = 18,
    gsDeletePlayer = 19,
    gsYourScore = 20,
    gsSendScore = 21,
    gsSound = 22,
    gsGraphics = 23,
    gsFinal = 24,
    gsCountry = 25,
    gsExitScreen = 26,
    gsSpeech = 27,
    gsHowToPlay = 28,
};

constexpr int GameStateCount = 29;

// 0 while the program starts; the screen machine owns it from the logo screen on.
extern TGameState GameState;

// The enumerator's name ("gsLevel"), or "" for an id above 28.
const char* GameStateName(int id);

} // namespace vosk
