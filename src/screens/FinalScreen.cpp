/*
 * Clears the level's figures, panels and pieces, then counts frames until the score screen takes
 * over. Entering sets the shared frame counter to zero and each render raises it; no key is read
 * here, so the counter alone ends the screen.
 */
#include "app/TForm1.h"
#include "board/TGameEngine.h"
#include "board/TLevelTarget.h"
#include "board/TMonsterEye.h"
#include "board/TMonsterMouth.h"
#include "board/TPanel.h"
#include "board/TVosk.h"
#include "board/Tmonster.h"
#include "screens/ScreenControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

namespace {

constexpr int EndFrame = 400;

template<typename T>
void KillIfAlive(const SpriteRef<T>& ref)
{
    if (ref.Alive())
        ref->Dead();
}

} // namespace

void EnterFinal()
{
    TForm1& form = *Form1;
    KillIfAlive(Hero); // its eyes, pupil and mouth go with it
    // The eyes and mouth are sprites of their own, reached through the monster, so they are ended
    // through it first.
    if (Monster.Alive()) {
        Tmonster& monster = *Monster.Get();
        KillIfAlive(monster.Eye1);
        KillIfAlive(monster.Eye2);
        KillIfAlive(monster.Mouth);
        monster.Dead();
    }
    KillIfAlive(UpPanel);
    KillIfAlive(BoardPanel);
    KillIfAlive(LevelTargetSprite);
    KillIfAlive(DownPanel);
    if (Engine) {
        const int count = Engine->Count();
        for (int i = 0; i < count; ++i)
            if (TSprite* sprite = Engine->Items(i); sprite->Name == "Piece")
                sprite->Dead();
    }
    GameState = gsFinal;
    form.FrameCount = 0;
    form.ShowEndGame = true;
    HideScreenForm("scr_LevelMix");
}

void RenderFinal()
{
    TForm1& form = *Form1;
    ++form.FrameCount;
    // The counter rises before this test, so the 400th render makes the switch, and the frame
    // below is still drawn in that call.
    if (form.FrameCount == EndFrame)
        EnterScreen(gsYourScore);
    RenderScreenFrame(true);
}

void LeaveFinal()
{
    HideScreenForm("scr_mainmenu");
}

} // namespace vosk
