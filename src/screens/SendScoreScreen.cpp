#include "screens/ScreenRoutines.h"

#include "screens/GameState.h"
#include "screens/ScreenFrame.h"

namespace vosk {

void EnterSendScore()
{
    GameState = gsSendScore;
}

void RenderSendScore()
{
    RenderScreenFrame(true);
}

void LeaveSendScore()
{
}

void b_sendscore_yesClick()
{
}

void b_sendscore_noClick()
{
}

} // namespace vosk
