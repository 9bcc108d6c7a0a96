#pragma once

#include <cstdint>

namespace vosk {

// Dispatch by screen id; ids 2, 5, 11 and above 28 do nothing.
void EnterScreen(int id);
// The id is not compared with GameState; the caller picks the screen to draw.
void RenderScreen(int id);
void LeaveScreen(int id);

// Binds the click handler of every screen button found by name in the GUI.
void BindMenuHandlers();

// Each screen's steps: Enter sets GameState to its id and shows the screen, Render is its
// per-frame step (logic, then the frame through the device), Leave hides what it showed.
void EnterExitToMenu();
void RenderExitToMenu();
void LeaveExitToMenu();
void EnterNameEntry();
void RenderNameEntry();
void LeaveNameEntry();
void EnterLogo();
void RenderLogo();
void LeaveLogo();
void EnterMainMenu();
void RenderMainMenu();
void LeaveMainMenu();
void EnterHelp();
void RenderHelp();
void LeaveHelp();
void EnterOptions();
void RenderOptions();
void LeaveOptions();
void EnterHighScore();
void RenderHighScore();
void LeaveHighScore();
void EnterClearScores();
void RenderClearScores();
void LeaveClearScores();
void EnterExitGame();
void RenderExitGame();
void LeaveExitGame();
void EnterLevel();
void RenderLevel();
void LeaveLevel();
// The way back from a screen laid over the level shows the level's mix form, unless the level
// keeps it hidden: once won, and in the last three seconds.
void ShowLevelMix();
void EnterGameOver();
void RenderGameOver();
void LeaveGameOver();
void EnterChooseDifficulty();
void RenderChooseDifficulty();
void LeaveChooseDifficulty();
void EnterStageComplete();
void RenderStageComplete();
void LeaveStageComplete();
void EnterPause();
void RenderPause();
void LeavePause();
void EnterCreatePlayer();
void RenderCreatePlayer();
void LeaveCreatePlayer();
void EnterChangePlayer();
void RenderChangePlayer();
void LeaveChangePlayer();
void EnterDeletePlayer();
void RenderDeletePlayer();
void LeaveDeletePlayer();
void EnterYourScore();
void RenderYourScore();
void LeaveYourScore();
void EnterSendScore();
void RenderSendScore();
void LeaveSendScore();
void EnterSound();
void RenderSound();
void LeaveSound();
void EnterGraphics();
void RenderGraphics();
void LeaveGraphics();
void EnterFinal();
void RenderFinal();
void LeaveFinal();
void EnterCountry();
void RenderCountry();
void LeaveCountry();
void EnterExitScreen();
void RenderExitScreen();
void LeaveExitScreen();
void EnterSpeech();
void RenderSpeech();
void LeaveSpeech();
void EnterHowToPlay();
void RenderHowToPlay();
void LeaveHowToPlay();

// Button handlers, in the binding order; each ignores the control that was clicked.
void b_mainmenu_startgameClick();
void b_mainmenu_highscoreClick();
void b_mainmenu_optionsClick();
void b_mainmenu_helpClick();
void b_mainmenu_exitClick();
void b_mainmenu_presshereClick();
void b_mainmenu_logoClick();
void b_exit_yesClick();
void b_exit_noClick();
void b_help_backClick();
void b_help_previousClick();
void b_help_nextClick();
void b_highscore_backClick();
void b_highscore_clearClick();
void b_highscore_viewClick();
void b_highscore_easyClick();
void b_highscore_mediumClick();
void b_highscore_hardClick();
void b_clear_yesClick();
void b_clear_noClick();
void b_change_backClick();
void b_change_deleteClick();
void b_change_createClick();
void b_create_createClick();
void b_delete_yesClick();
void b_delete_noClick();
// Adds the profile from the edit field and changes screen only if that succeeds.
void b_entername_createClick();
void b_options_backClick();
void b_options_graphicsClick();
void b_options_soundClick();
void b_sound_backClick();
void b_sound_musicminClick();
void b_sound_musicmaxClick();
void b_sound_fxmaxClick();
void b_sound_fxminClick();
void b_graphics_backClick();
void b_fullscreenClick();
void b_antialiasClick();
void b_exitmm_yesClick();
void b_exitmm_noClick();
void b_yourscore_nextClick();
// Both answers end the game the same way and do nothing unless the send-score screen is current;
// this one also submits the score afterwards.
void b_sendscore_yesClick();
void b_sendscore_noClick();
void b_choosedif_backClick();
void b_choosedif_easyClick();
void b_choosedif_mediumClick();
void b_choosedif_hardClick();
void b_stagecomplete_nextClick();
void b_ycountry_nextClick();
void b_MixClick();
void b_SpeechPanel_NextClick();
void b_SpeechPanel_SkipClick();
void b_howtoplay_startClick();
void b_howtoplay_nextClick();
void b_howtoplay_previousClick();

} // namespace vosk
