#include <array>
#include <string_view>

#include "app/LevelInfo.h"
#include "app/TForm1.h"
#include "board/TGameEngine.h"
#include "board/TPanel.h"
#include "board/TVosk.h"
#include "board/Tmonster.h"
#include "platform/Sound.h"
#include "screens/ScreenControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

namespace {

constexpr int WindDownFrames = 100;
constexpr int RunningFrame = 81;

// What the yes answer leaves standing: the background, the cursor and the figures that slide
// away (their parts included) and the frame panels.
constexpr std::array<std::string_view, 8> SparedNames { "cursor", "Cosmos", "Vosk", "Eye",
    "Mouth", "Panel", "Monster", "VoskPupil" };

// The level's frame counter when the question opened. A close request can open it during the
// level's intro, before the board is filled; the no answer then lets the intro run on instead
// of jumping past the fill.
int32_t LevelFrameAtQuestion = RunningFrame;

bool IsSpared(const std::string& name)
{
    for (std::string_view spared : SparedNames)
        if (name == spared)
            return true;
    return false;
}

} // namespace

void EnterExitToMenu()
{
    TForm1& form = *Form1;
    LevelFrameAtQuestion = form.FrameCount;
    form.FrameCount = 0;
    form.Quitting = false;
    GameState = gsExitToMenu;
    HideScreenForm("scr_LevelMix");
    ShowScreenForm("scr_exittomm");
}

void RenderExitToMenu()
{
    TForm1& form = *Form1;
    if (!form.Quitting && form.KeyReleased[27])
        b_exitmm_noClick();
    if (form.Quitting) {
        if (form.FrameCount == 0)
            LeaveScreen(gsExitToMenu);
        ++form.FrameCount;
        if (form.FrameCount == WindDownFrames)
            EnterScreen(gsYourScore);
    }
    RenderScreenFrame(true);
}

void LeaveExitToMenu()
{
    HideScreenForm("scr_exittomm");
}

void b_exitmm_yesClick()
{
    TForm1& form = *Form1;
    if (GameState != gsExitToMenu || form.Quitting)
        return;
    FMUSIC_StopSong(LevelMusic);
    FMUSIC_PlaySong(MenuMusic);
    form.PlaySound("check");
    // The game is over: its clock must not count on into the next game's intro.
    form.Timer1.SetEnabled(false);
    if (Engine) {
        const int count = Engine->Count();
        for (int i = 0; i < count; ++i) {
            TSprite* sprite = Engine->Items(i);
            if (!IsSpared(sprite->Name))
                sprite->Dead();
        }
    }
    if (Monster.Alive())
        Monster->SlideOut = true;
    if (Hero.Alive())
        Hero->SlideOut = true;
    if (BoardPanel.Alive())
        BoardPanel->SlideOut = true;
    if (UpPanel.Alive())
        UpPanel->Dead();
    if (CurrentLevel >= 1 && CurrentLevel <= LevelCount)
        Levels[CurrentLevel].TimeLeft = 0;
    form.Quitting = true;
}

void b_exitmm_noClick()
{
    TForm1& form = *Form1;
    if (GameState != gsExitToMenu || form.Quitting)
        return;
    form.PlaySound("check");
    ShowLevelMix();
    LeaveScreen(gsExitToMenu);
    form.FrameCount = LevelFrameAtQuestion < RunningFrame ? LevelFrameAtQuestion : RunningFrame;
    GameState = gsLevel;
}

} // namespace vosk
