/*
 * Turns a screen id into calls of that screen's enter, render and leave functions through a
 * constant table. The three public functions share one bounds-checked lookup and then test the
 * single pointer they need, so an id out of range or without steps is ignored. No state is kept
 * here: the dispatcher itself does not touch GameState, and entering one screen does not leave the
 * previous one, so callers pair LeaveScreen with EnterScreen themselves.
 */
#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"

namespace vosk {

namespace {

// One row of the table; a null member means there is nothing to call for that step.
struct TScreenSteps {
    void (*Enter)();
    void (*Render)();
    void (*Leave)();
};

// Indexed by id; ids without steps hold nulls.
constexpr TScreenSteps Steps[GameStateCount] = {
    { EnterExitToMenu, RenderExitToMenu, LeaveExitToMenu }, // 0
    { EnterNameEntry, RenderNameEntry, LeaveNameEntry }, // 1
    { nullptr, nullptr, nullptr }, // 2
    { EnterLogo, RenderLogo, LeaveLogo }, // 3
    { EnterMainMenu, RenderMainMenu, LeaveMainMenu }, // 4
    { nullptr, nullptr, nullptr }, // 5
    { EnterHelp, RenderHelp, LeaveHelp }, // 6
    { EnterOptions, RenderOptions, LeaveOptions }, // 7
    { EnterHighScore, RenderHighScore, LeaveHighScore }, // 8
    { EnterClearScores, RenderClearScores, LeaveClearScores }, // 9
    { EnterExitGame, RenderExitGame, LeaveExitGame }, // 10
    { nullptr, nullptr, nullptr }, // 11
    { EnterLevel, RenderLevel, LeaveLevel }, // 12
    { EnterGameOver, RenderGameOver, LeaveGameOver }, // 13
    { EnterChooseDifficulty, RenderChooseDifficulty, LeaveChooseDifficulty }, // 14
    { EnterStageComplete, RenderStageComplete, LeaveStageComplete }, // 15
    { EnterPause, RenderPause, LeavePause }, // 16
    { EnterCreatePlayer, RenderCreatePlayer, LeaveCreatePlayer }, // 17
    { EnterChangePlayer, RenderChangePlayer, LeaveChangePlayer }, // 18
    { EnterDeletePlayer, RenderDeletePlayer, LeaveDeletePlayer }, // 19
    { EnterYourScore, RenderYourScore, LeaveYourScore }, // 20
    { EnterSendScore, RenderSendScore, LeaveSendScore }, // 21
    { EnterSound, RenderSound, LeaveSound }, // 22
    { EnterGraphics, RenderGraphics, LeaveGraphics }, // 23
    { EnterFinal, RenderFinal, LeaveFinal }, // 24
    { EnterCountry, RenderCountry, LeaveCountry }, // 25
    { EnterExitScreen, RenderExitScreen, LeaveExitScreen }, // 26
    { EnterSpeech, RenderSpeech, LeaveSpeech }, // 27
    { EnterHowToPlay, RenderHowToPlay, LeaveHowToPlay }, // 28
};

const TScreenSteps* StepsOf(int id)
{
    // Valid ids run from 0 to GameStateCount - 1. Id 5 gives a row of nulls and id -1 gives
    // nullptr, which is why the callers check both the row and the function.
    return id >= 0 && id < GameStateCount ? &Steps[id] : nullptr;
}

} // namespace

void EnterScreen(int id)
{
    if (const TScreenSteps* steps = StepsOf(id); steps && steps->Enter)
        steps->Enter();
}

void RenderScreen(int id)
{
    if (const TScreenSteps* steps = StepsOf(id); steps && steps->Render)
        steps->Render();
}

void LeaveScreen(int id)
{
    if (const TScreenSteps* steps = StepsOf(id); steps && steps->Leave)
        steps->Leave();
}

} // namespace vosk
