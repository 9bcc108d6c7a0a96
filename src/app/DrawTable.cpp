/*
 * Picks the ordered list of drawing steps that makes up one frame of a game state, and gives a
 * step a printable name. The lists are constexpr arrays of static lifetime, so a returned span
 * stays valid for the whole run and choosing one allocates nothing. Order is paint order: a later
 * step covers what an earlier one drew, and a move placed after Sprites shows its effect in the
 * next frame.
 */
#include "app/DrawTable.h"

#include "screens/GameState.h"

namespace vosk {

namespace {

using S = TDrawStep;

constexpr TDrawStep ExitToMenuSteps[] = { S::MoveFixed, S::Purge, S::Sprites, S::Bar, S::CursorMove, S::Gui, S::Cursor };
constexpr TDrawStep LogoSteps[] = { S::MoveFixed, S::Purge, S::Sprites, S::Cursor };
constexpr TDrawStep MainMenuSteps[] = { S::MoveDt, S::Purge, S::Sprites, S::Title, S::LogoZqvw, S::Gui, S::Cursor };
constexpr TDrawStep HelpSteps[] = { S::MoveFixed, S::Purge, S::Sprites, S::Gui, S::Title, S::HelpAgain, S::Cursor };
// The bar lies above the GUI and the particles lie above both, so a burst is not hidden by the
// level's panels.
constexpr TDrawStep LevelSteps[] = { S::MoveDt, S::Purge, S::Sprites, S::Gui, S::Bar, S::ParticlesLevel, S::Cursor };
constexpr TDrawStep GameOverSteps[] = { S::MoveFixed, S::Purge, S::Sprites, S::ParticlesFixed, S::Gui, S::Cursor };
// MoveFixed follows Sprites here, so the sprites appear where the previous frame's move left them.
// LevelTarget repeats the target because the GUI and particles have just been painted over it.
constexpr TDrawStep StageCompleteSteps[] = { S::Purge, S::Sprites, S::MoveFixed, S::Gui, S::ParticlesFixed, S::LevelTarget, S::Cursor };
// No step moves the engine or the particles, so the board stands still; CursorMove keeps the
// cursor alive on its own.
constexpr TDrawStep PauseSteps[] = { S::Purge, S::Sprites, S::Bar, S::CursorMove, S::PauseText, S::Cursor };
// The full-screen picture replaces the sprites, which are neither moved, purged nor drawn in this
// list.
constexpr TDrawStep EndPictureSteps[] = { S::EndGame, S::Gui, S::CursorMove, S::Cursor };
constexpr TDrawStep ClosingSteps[] = { S::Purge, S::Sprites, S::MoveFixed, S::Gui, S::Cursor };
// The end picture covers the sprites drawn just before it, and the particles go on ageing unseen.
constexpr TDrawStep FinalSteps[] = { S::MoveFixed, S::Purge, S::Sprites, S::EndGame, S::CursorMove, S::ParticlesUpdateOnly, S::Cursor };
constexpr TDrawStep ExitScreenSteps[] = { S::MoveDt, S::ShareUpdate, S::ShareDraw, S::Cursor };
constexpr TDrawStep SpeechSteps[] = { S::MoveFixed, S::Purge, S::Sprites, S::Gui, S::SpeechAgain, S::Cursor };
constexpr TDrawStep HowToPlaySteps[] = { S::MoveDt, S::Purge, S::Sprites, S::Gui, S::HowToPlayPage, S::ParticlesLevel, S::Cursor };
constexpr TDrawStep DefaultSteps[] = { S::MoveDt, S::Purge, S::Sprites, S::Title, S::Gui, S::Cursor };

} // namespace

// States without a case of their own, such as gsOptions, get DefaultSteps, so the result is never
// empty.
std::span<const TDrawStep> DrawStepsFor(int gameState, bool showEndGame)
{
    switch (gameState) {
    case gsExitToMenu: return ExitToMenuSteps;
    case gsLogo: return LogoSteps;
    case gsMainMenu: return MainMenuSteps;
    case gsHelp: return HelpSteps;
    case gsLevel: return LevelSteps;
    case gsGameOver: return GameOverSteps;
    case gsStageComplete: return StageCompleteSteps;
    case gsPause: return PauseSteps;
    case gsYourScore:
    case gsSendScore:
    case gsCountry:
        // The flag matters for these three states alone; elsewhere it is ignored.
        if (showEndGame)
            return EndPictureSteps;
        return ClosingSteps;
    case gsFinal: return FinalSteps;
    case gsExitScreen: return ExitScreenSteps;
    case gsSpeech: return SpeechSteps;
    case gsHowToPlay: return HowToPlaySteps;
    default: return DefaultSteps;
    }
}

const char* DrawStepName(TDrawStep step)
{
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added step that has no name.
    switch (step) {
    case S::MoveDt: return "move(dt)";
    case S::MoveFixed: return "move(0.001)";
    case S::Purge: return "purge";
    case S::Sprites: return "sprites";
    case S::Bar: return "bar";
    case S::Title: return "title";
    case S::LogoZqvw: return "logo_zqvw";
    case S::Gui: return "gui";
    case S::CursorMove: return "cursor move";
    case S::Cursor: return "cursor";
    case S::HelpAgain: return "help again";
    case S::ParticlesLevel: return "particles(10dt)";
    case S::ParticlesFixed: return "particles(0.01)";
    case S::ParticlesUpdateOnly: return "particles update(0.01)";
    case S::LevelTarget: return "level target";
    case S::PauseText: return "pause text";
    case S::EndGame: return "endgame";
    case S::ShareUpdate: return "share update";
    case S::ShareDraw: return "share draw";
    case S::SpeechAgain: return "speech again";
    case S::HowToPlayPage: return "howtoplay page";
    }
    return "";
}

} // namespace vosk
