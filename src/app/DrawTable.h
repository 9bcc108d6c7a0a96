#pragma once

#include <cstdint>
#include <span>

namespace vosk {

// The building blocks of a frame's drawing; DeviceRender runs the list of the current state.
enum class TDrawStep : uint8_t {
    MoveDt,              // the engine moves by the frame time step
    MoveFixed,           // the engine moves by 0.001
    Purge,               // frees the sprites that asked to die
    Sprites,             // every sprite in depth order, then the heads-up display
    Bar,                 // the level's progress bar
    Title,               // the image "title"
    LogoZqvw,            // the image "logo_zqvw"
    Gui,                 // the visible GUI forms
    CursorMove,          // the cursor's own move, outside the engine
    Cursor,              // the cursor, always last
    HelpAgain,           // the help page once more, above the GUI
    ParticlesLevel,      // particles advanced by 10 x dt and drawn
    ParticlesFixed,      // particles advanced by 0.01 and drawn
    ParticlesUpdateOnly, // particles advanced by 0.01, not drawn
    LevelTarget,         // the level target's trail and the target once more
    PauseText,           // "PAUSE"
    EndGame,             // the full-screen image "endgame"
    ShareUpdate,         // the exit screen's hover test and click delay
    ShareDraw,           // the exit screen
    SpeechAgain,         // the story picture once more, above the GUI
    HowToPlayPage,       // the how-to-play page image
};

// The steps of a state, in order. ShowEndGame picks the end-picture rows of the closing screens.
std::span<const TDrawStep> DrawStepsFor(int gameState, bool showEndGame);
const char* DrawStepName(TDrawStep step);

} // namespace vosk
