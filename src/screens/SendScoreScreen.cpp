#include "app/TForm1.h"
#include "board/TGameEngine.h"
#include "platform/Sound.h"
#include "platform/TSprite.h"
#include "profiles/OnlineScores.h"
#include "profiles/ScoreRecord.h"
#include "screens/ScreenControls.h"
#include "screens/GameState.h"
#include "screens/ScreenFrame.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

namespace {

// The common end of both answers: menu music, the game's sprites cleared, the score recorded
// and the next screen entered. False when the question is not the current screen.
bool EndGame()
{
    if (GameState != gsSendScore)
        return false;
    FMUSIC_StopSong(ScoreMusic);
    FMUSIC_StopSong(LevelMusic);
    FMUSIC_PlaySong(MenuMusic);
    Form1->PlaySound("check");
    LeaveScreen(gsSendScore);
    if (Engine) // frees what the clean-up killed
        LeaveScreen(gsLevel);
    else
        HideScreenForm("scr_LevelMix");
    RecordScore();
    return true;
}

} // namespace

void EnterSendScore()
{
    GameState = gsSendScore;
    ShowScreenForm("scr_sendscore");
}

void RenderSendScore()
{
    if (Form1->KeyReleased[27])
        b_sendscore_noClick();
    RenderScreenFrame(true);
}

void LeaveSendScore()
{
    HideScreenForm("scr_sendscore");
    if (!Engine)
        return;
    const int count = Engine->Count();
    for (int i = 0; i < count; ++i) {
        TSprite* sprite = Engine->Items(i);
        if (sprite->Name != "cursor" && sprite->Name != "Cosmos")
            sprite->Dead();
    }
}

void b_sendscore_yesClick()
{
    // The next screen is already entered, so a failure's message shows over it.
    if (EndGame())
        SubmitScore();
}

void b_sendscore_noClick()
{
    EndGame();
}

} // namespace vosk
