/*
 * Holds the one current-screen id that the screens read and set, and turns an id into its name.
 */
#include "screens/GameState.h"

namespace vosk {

TGameState GameState = gsExitToMenu;

const char* GameStateName(int id)
{
    // Indexed by id, so the order must follow TGameState: entry 12 is "gsLevel".
    static const char* const names[GameStateCount] = {
        "gsExitToMenu", "gsNameEntry", "gsMenuLeft", "gsLogo", "gsMainMenu", "gsNone5", "gsHelp",
        "gsOptions", "gsHighScore", "gsClearScores", "gsExitGame", "gsNone11", "gsLevel",
        "gsGameOver", "gsChooseDifficulty", "gsStageComplete", "gsPause", "gsCreatePlayer",
        "gsChangePlayer", "gsDeletePlayer", "gsYourScore", "gsSendScore", "gsSound", "gsGraphics",
        "gsFinal", "gsCountry", "gsExitScreen", "gsSpeech", "gsHowToPlay",
    };
    // A negative id gives "" too, which keeps the index inside the table.
    return id >= 0 && id < GameStateCount ? names[id] : "";
}

} // namespace vosk
