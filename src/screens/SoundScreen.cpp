#include "screens/ScreenRoutines.h"

#include <algorithm>

#include "app/TForm1.h"
#include "platform/Sound.h"
#include "platform/gui/TGuiGauge.h"
#include "profiles/ProfileState.h"
#include "screens/GameState.h"
#include "screens/MenuFrame.h"

namespace vosk {

namespace {

constexpr int32_t VolumeStep = 25;
constexpr int32_t VolumeMax = 250;

// The controls of one volume: its down and up buttons and its gauge.
struct TVolumeControls {
    const char* Down;
    const char* Up;
    const char* Bar;
};
constexpr TVolumeControls MusicControls { "b_sound_musicmin", "b_sound_musicmax", "bar_music" };
constexpr TVolumeControls EffectsControls { "b_sound_fxmin", "b_sound_fxmax", "bar_fx" };

void SetEnabled(const char* name, bool enabled)
{
    if (TGuiControl* control = FindScreenControl(name))
        control->SetEnabled(enabled);
}

void ShowVolume(const TVolumeControls& controls, int32_t volume)
{
    if (auto* bar = dynamic_cast<TGuiGauge*>(FindScreenControl(controls.Bar)))
        bar->Theta = volume;
}

void ApplyMusicVolume()
{
    FMUSIC_SetMasterVolume(MenuMusic, MusicVolume);
    FMUSIC_SetMasterVolume(LevelMusic, MusicVolume);
    FMUSIC_SetMasterVolume(ScoreMusic, MusicVolume);
}

// One click on a volume button. At its bound the button only clicks. A volume read from the
// settings file off the steps of 25 still never leaves 0..250.
void StepVolume(int32_t& volume, int32_t direction, const TVolumeControls& controls, bool music)
{
    if (direction < 0 ? volume > 0 : volume < VolumeMax) {
        volume = std::clamp(volume + direction * VolumeStep, 0, VolumeMax);
        SetEnabled(controls.Down, true);
        SetEnabled(controls.Up, true);
    }
    if (direction < 0 && volume <= 0)
        SetEnabled(controls.Down, false);
    if (direction > 0 && volume >= VolumeMax)
        SetEnabled(controls.Up, false);
    if (music)
        ApplyMusicVolume();
    ShowVolume(controls, volume);
    // Last, so that the click is heard at the new effects volume.
    Form1->PlaySound("check");
}

} // namespace

void EnterSound()
{
    GameState = gsSound;
    ShowScreenForm("scr_sound");
    ShowVolume(MusicControls, MusicVolume);
    ShowVolume(EffectsControls, EffectsVolume);
    SetEnabled(MusicControls.Up, MusicVolume < VolumeMax);
    SetEnabled(MusicControls.Down, MusicVolume > 0);
    SetEnabled(EffectsControls.Up, EffectsVolume < VolumeMax);
    SetEnabled(EffectsControls.Down, EffectsVolume > 0);
}

void RenderSound()
{
    if (Form1->KeyReleased[27])
        b_sound_backClick();
    RenderMenuFrame(true);
}

void LeaveSound()
{
    HideScreenForm("scr_sound");
}

void b_sound_backClick()
{
    Form1->PlaySound("check");
    LeaveScreen(gsSound);
    EnterScreen(gsOptions);
}

void b_sound_musicminClick()
{
    StepVolume(MusicVolume, -1, MusicControls, true);
}

void b_sound_musicmaxClick()
{
    StepVolume(MusicVolume, +1, MusicControls, true);
}

void b_sound_fxmaxClick()
{
    StepVolume(EffectsVolume, +1, EffectsControls, false);
}

void b_sound_fxminClick()
{
    StepVolume(EffectsVolume, -1, EffectsControls, false);
}

} // namespace vosk
