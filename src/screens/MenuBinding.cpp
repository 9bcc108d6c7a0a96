/*
 * Ties button names from the UI to plain handler functions. The table pairs each name with a
 * function, and BindMenuHandlers walks it, finds the control in the main form's GUI and installs a
 * small closure as its click handler. Names the GUI lacks are passed over, so only buttons present
 * at the moment of the call get a handler. The GUI must therefore be loaded before the binding
 * runs.
 */
#include "screens/MenuBinding.h"

#include "app/TForm1.h"
#include "screens/ScreenRoutines.h"

namespace vosk {

// The array has the fixed size ButtonBindingCount, 55, and lists that many entries. Adding a row
// without raising the count fails to compile, while removing one without lowering it compiles and
// leaves a last entry with a null name and handler, which the loop would still visit.
const TButtonBinding ButtonBindings[ButtonBindingCount] = {
    { "b_mainmenu_startgame", b_mainmenu_startgameClick },
    { "b_mainmenu_highscore", b_mainmenu_highscoreClick },
    { "b_mainmenu_options", b_mainmenu_optionsClick },
    { "b_mainmenu_help", b_mainmenu_helpClick },
    { "b_mainmenu_exit", b_mainmenu_exitClick },
    { "b_mainmenu_presshere", b_mainmenu_presshereClick },
    { "b_mainmenu_logo", b_mainmenu_logoClick },
    { "b_exit_yes", b_exit_yesClick },
    { "b_exit_no", b_exit_noClick },
    { "b_help_back", b_help_backClick },
    { "b_help_previous", b_help_previousClick },
    { "b_help_next", b_help_nextClick },
    { "b_highscore_back", b_highscore_backClick },
    { "b_highscore_clear", b_highscore_clearClick },
    { "b_highscore_view", b_highscore_viewClick },
    { "b_highscore_easy", b_highscore_easyClick },
    { "b_highscore_medium", b_highscore_mediumClick },
    { "b_highscore_hard", b_highscore_hardClick },
    { "b_clear_yes", b_clear_yesClick },
    { "b_clear_no", b_clear_noClick },
    { "b_change_back", b_change_backClick },
    { "b_change_delete", b_change_deleteClick },
    { "b_change_create", b_change_createClick },
    { "b_create_create", b_create_createClick },
    { "b_delete_yes", b_delete_yesClick },
    { "b_delete_no", b_delete_noClick },
    { "b_entername_create", b_entername_createClick },
    { "b_options_back", b_options_backClick },
    { "b_options_graphics", b_options_graphicsClick },
    { "b_options_sound", b_options_soundClick },
    { "b_sound_back", b_sound_backClick },
    { "b_sound_musicmin", b_sound_musicminClick },
    { "b_sound_musicmax", b_sound_musicmaxClick },
    { "b_sound_fxmax", b_sound_fxmaxClick },
    { "b_sound_fxmin", b_sound_fxminClick },
    { "b_graphics_back", b_graphics_backClick },
    { "b_fullscreen", b_fullscreenClick },
    { "b_antialias", b_antialiasClick },
    { "b_exitmm_yes", b_exitmm_yesClick },
    { "b_exitmm_no", b_exitmm_noClick },
    { "b_yourscore_next", b_yourscore_nextClick },
    { "b_sendscore_yes", b_sendscore_yesClick },
    { "b_sendscore_no", b_sendscore_noClick },
    { "b_choosedif_back", b_choosedif_backClick },
    { "b_choosedif_easy", b_choosedif_easyClick },
    { "b_choosedif_medium", b_choosedif_mediumClick },
    { "b_choosedif_hard", b_choosedif_hardClick },
    { "b_stagecomplete_next", b_stagecomplete_nextClick },
    { "b_ycountry_next", b_ycountry_nextClick },
    { "b_Mix", b_MixClick },
    { "b_SpeechPanel_Next", b_SpeechPanel_NextClick },
    { "b_SpeechPanel_Skip", b_SpeechPanel_SkipClick },
    { "b_howtoplay_start", b_howtoplay_startClick },
    { "b_howtoplay_next", b_howtoplay_nextClick },
    { "b_howtoplay_previous", b_howtoplay_previousClick },
};

void BindMenuHandlers()
{
    // Only the form is checked here; GuiBase is used directly and must already exist.
    if (!Form1)
        return;
    for (const TButtonBinding& binding : ButtonBindings) {
        if (TGuiControl* control = Form1->GuiBase->FindControl(binding.Name)) {
            // The function pointer is copied so that the closure holds the pointer itself rather
            // than a reference to the table entry; the clicked control passed in is dropped.
            void (*handler)() = binding.Handler;
            control->OnClick = [handler](TGuiControl*) { handler(); };
        }
    }
}

} // namespace vosk
