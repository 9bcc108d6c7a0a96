/*
 * Plays two logo pictures one after the other by frame count, then goes to the main menu, or to
 * name entry when no player exists yet. One sprite reference serves both pictures, so the first is
 * ended before the second is created.
 */
#include "screens/ScreenRoutines.h"

#include "app/TForm1.h"
#include "board/TCosmos.h"
#include "board/TGameEngine.h"
#include "board/TMenuSprite.h"
#include "platform/gui/TGuiControl.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"
#include "screens/ScreenFrame.h"

namespace vosk {

namespace {

constexpr double LogoX = 400;
constexpr double LogoY = 280;
constexpr int SecondLogoFrame = 241;
constexpr int LastFrame = 485;

// A fade of the picture on show during frames First to Last (both counted).
struct TFade {
    int First;
    int Last;
    int Step;
};
// Each picture rises by 3 over 84 frames, 252 in all, and falls by 5 over 49 frames, 245 in all.
// The swap at frame 241 lies between the first fade-out and the second fade-in.
constexpr TFade Fades[] = { { 31, 114, 3 }, { 191, 239, -5 }, { 263, 346, 3 }, { 423, 471, -5 } };

void KillLogo()
{
    if (TMenuSprite* logo = Form1->LogoSprite.Get(); logo && !logo->IsDead())
        logo->Dead();
}

void ShowLogo(const char* image)
{
    Form1->LogoSprite.Reset(Engine ? &TMenuSprite::Create(*Engine, image, LogoX, LogoY) : nullptr);
}

} // namespace

void EnterLogo()
{
    GameState = gsLogo;
    Form1->FrameCount = 0;
    ShowLogo("logo");
}

void RenderLogo()
{
    TForm1& form = *Form1;
    const int f = form.FrameCount;
    for (const TFade& fade : Fades)
        if (f >= fade.First && f <= fade.Last)
            if (TMenuSprite* logo = form.LogoSprite.Get(); logo && !logo->IsDead())
                logo->SetAlpha(logo->Alpha() + fade.Step);
    if (f == SecondLogoFrame) {
        KillLogo();
        ShowLogo("logo_kxj");
    }
    form.FrameCount = f + 1;
    RenderScreenFrame(false);

    if (form.FrameCount == LastFrame) {
        LeaveScreen(gsLogo);
        if (PlayerCount > 0) {
            EnterScreen(gsMainMenu);
        } else {
            // This path skips the main menu, whose entry step otherwise creates the background.
            if (!Cosmos.Alive() && Engine)
                Cosmos = &TCosmos::Create(*Engine);
            EnterScreen(gsNameEntry);
            // Done after name entry is entered, so the menu ends up hidden whatever that step did
            // with it.
            if (TGuiControl* menu = FindScreenControl("scr_mainmenu"))
                menu->SetVisible(false);
        }
    }
}

void LeaveLogo()
{
    KillLogo();
}

} // namespace vosk
