/*
 * Tests the sound screen twice over: first its numbers, gauges and buttons without any audio, then
 * its effect on real songs and sound channels. MusicVolume and EffectsVolume are the shared state;
 * they are set before EnterSound, which shows them in the gauges and enables the buttons
 * accordingly. Volumes run from 0 to 250 in steps of 25. The second fixture needs the built game
 * files and skips its tests when the songs cannot be loaded.
 */
#include <cstdlib>

#include "MenuFixture.h"
#include "platform/Sound.h"
#include "platform/gui/TGuiGauge.h"

namespace vosk::test {
namespace {

using SoundScreen = MenuTest;

TEST_F(SoundScreen, EntryShowsBothVolumesAndEnablesOnlyTheButtonsThatCanMove)
{
    struct Row {
        int32_t Music, Effects;
        bool MusicDown, MusicUp, EffectsDown, EffectsUp;
    };
    // At 250 only down is possible, at 0 only up. 25 is one step above the bottom, so its down
    // button must still be enabled.
    const Row rows[] = {
        { 250, 250, true, false, true, false },
        { 0, 0, false, true, false, true },
        { 125, 25, true, true, true, true },
    };
    for (const Row& row : rows) {
        MusicVolume = row.Music;
        EffectsVolume = row.Effects;
        EnterSound();
        EXPECT_EQ(GameState, gsSound);
        EXPECT_TRUE(Shown("scr_sound"));
        EXPECT_EQ(Control<TGuiGauge>("bar_music")->Theta, row.Music);
        EXPECT_EQ(Control<TGuiGauge>("bar_fx")->Theta, row.Effects);
        EXPECT_EQ(Enabled("b_sound_musicmin"), row.MusicDown) << row.Music;
        EXPECT_EQ(Enabled("b_sound_musicmax"), row.MusicUp) << row.Music;
        EXPECT_EQ(Enabled("b_sound_fxmin"), row.EffectsDown) << row.Effects;
        EXPECT_EQ(Enabled("b_sound_fxmax"), row.EffectsUp) << row.Effects;
        LeaveSound();
        EXPECT_FALSE(Shown("scr_sound"));
    }
}

TEST_F(SoundScreen, AStepMovesBy25WithinTheBoundsAndAlwaysClicks)
{
    // Music tells which of the two volumes the button belongs to; Start and After are that volume
    // around one click, and the last two fields are the states of its own pair of buttons.
    struct Row {
        const char* Button;
        bool Music;
        int32_t Start, After;
        bool DownEnabled, UpEnabled;
    };
    // Steps are cut off at the bounds: 10 - 25 gives 0 and 240 + 25 gives 250. Rows that start at
    // a bound and push outwards press a button that entry has disabled; Click calls the control
    // directly, and one click sound is still expected.
    const Row rows[] = {
        { "b_sound_musicmin", true, 250, 225, true, true },
        { "b_sound_musicmin", true, 25, 0, false, true },
        { "b_sound_musicmin", true, 0, 0, false, true },
        { "b_sound_musicmax", true, 225, 250, true, false },
        { "b_sound_musicmax", true, 250, 250, true, false },
        { "b_sound_musicmax", true, 0, 25, true, true },
        { "b_sound_fxmin", false, 25, 0, false, true },
        { "b_sound_fxmin", false, 0, 0, false, true },
        { "b_sound_fxmax", false, 0, 25, true, true },
        { "b_sound_fxmax", false, 225, 250, true, false },
        // A settings file off the steps of 25 still cannot push a volume out of range.
        { "b_sound_musicmin", true, 10, 0, false, true },
        { "b_sound_fxmax", false, 240, 250, true, false },
    };
    for (const Row& row : rows) {
        // 100 is no row's start or result, so a button that changes the wrong volume is noticed
        // below.
        MusicVolume = EffectsVolume = 100;
        (row.Music ? MusicVolume : EffectsVolume) = row.Start;
        EnterSound();
        Sounds.clear();
        Click(row.Button);
        const int32_t volume = row.Music ? MusicVolume : EffectsVolume;
        const char* down = row.Music ? "b_sound_musicmin" : "b_sound_fxmin";
        const char* up = row.Music ? "b_sound_musicmax" : "b_sound_fxmax";
        SCOPED_TRACE(std::string(row.Button) + " from " + std::to_string(row.Start));
        EXPECT_EQ(volume, row.After);
        EXPECT_EQ((row.Music ? EffectsVolume : MusicVolume), 100) << "the other volume moved";
        EXPECT_EQ(Control<TGuiGauge>(row.Music ? "bar_music" : "bar_fx")->Theta, row.After);
        EXPECT_EQ(Enabled(down), row.DownEnabled);
        EXPECT_EQ(Enabled(up), row.UpEnabled);
        EXPECT_EQ(Clicks(), 1);
        LeaveSound();
    }
}

TEST_F(SoundScreen, TenStepsDownFromFullReachSilence)
{
    EnterSound();
    // Ten steps of 25 cover the whole range of 250, so the last one ends exactly at 0.
    for (int i = 0; i < 10; ++i)
        Click("b_sound_musicmin");
    EXPECT_EQ(MusicVolume, 0);
    EXPECT_FALSE(Enabled("b_sound_musicmin"));
    EXPECT_TRUE(Enabled("b_sound_musicmax"));
    EXPECT_EQ(Clicks(), 10);
}

TEST_F(SoundScreen, BackAndEscReturnToTheOptions)
{
    EnterSound();
    Click("b_sound_back");
    EXPECT_EQ(GameState, gsOptions);
    EXPECT_FALSE(Shown("scr_sound"));
    EXPECT_TRUE(Shown("scr_options"));
    // The options are closed first, so that the second visit begins without their form on show.
    LeaveOptions();
    EnterSound();
    Release(27);
    Frame();
    EXPECT_EQ(GameState, gsOptions);
    // One for the button and one for Esc. Nothing was cleared in between, so entering and leaving
    // add no click of their own.
    EXPECT_EQ(Clicks(), 2);
}

// With the game's songs loaded on a silent audio device.
class SoundScreenWithSongs : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        const std::string dir = std::string(VOSK_GAME_DIR) + "/Sounds/";
        // SDL reads the driver name when audio is opened, so this has to come before FSOUND_Init.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FSOUND_Init(44100, 64, 0);
        MenuMusic = FMUSIC_LoadSong((dir + "1.xm").c_str());
        LevelMusic = FMUSIC_LoadSong((dir + "2.xm").c_str());
        ScoreMusic = FMUSIC_LoadSong((dir + "3.xm").c_str());
        // A skip returns from SetUp, but gtest still runs TearDown, which then meets songs that
        // are null and effects that were never loaded.
        if (!MenuMusic || !LevelMusic || !ScoreMusic)
            GTEST_SKIP() << "the game's songs are not built or there is no audio";
        for (FMUSIC_MODULE* song : { MenuMusic, LevelMusic, ScoreMusic }) {
            FMUSIC_SetMasterVolume(song, MusicVolume);
            FMUSIC_SetLooping(song, true);
        }
        FMUSIC_PlaySong(MenuMusic);
        // The effects are opened from the game directory, as the game does.
        const std::filesystem::path here = std::filesystem::current_path();
        // The effects are found relative to the working directory. It is switched back afterwards
        // because the menu tests look for the settings file in their own area.
        std::filesystem::current_path(VOSK_GAME_DIR);
        Form().LoadSounds();
        std::filesystem::current_path(here);
    }
    void TearDown() override
    {
        // Streams and songs are released while the sound system is still open, and the form that
        // owns the slots must still exist, so MenuTest::TearDown comes last. Emptying each slot
        // leaves no closed stream behind in the form.
        for (TSoundSlot& slot : Form().Sounds) {
            FSOUND_Stream_Close(slot.Stream);
            slot = {};
        }
        for (FMUSIC_MODULE* song : { MenuMusic, LevelMusic, ScoreMusic })
            FMUSIC_FreeSong(song);
        // These globals outlive the test, so the freed songs must not stay reachable through them.
        MenuMusic = LevelMusic = ScoreMusic = nullptr;
        FSOUND_Close();
        MenuTest::TearDown();
    }
};

TEST_F(SoundScreenWithSongs, TheMusicVolumeReachesAllThreeSongsAtOnceAndTheEffectsNone)
{
    EnterSound();
    Click("b_sound_musicmin");
    Click("b_sound_musicmin");
    // Two steps down from 250 give 200, on the songs that are not playing as well.
    for (FMUSIC_MODULE* song : { MenuMusic, LevelMusic, ScoreMusic })
        EXPECT_EQ(FMUSIC_GetMasterVolume(song), 200);
    Click("b_sound_fxmin");
    for (FMUSIC_MODULE* song : { MenuMusic, LevelMusic, ScoreMusic })
        EXPECT_EQ(FMUSIC_GetMasterVolume(song), 200);
    EXPECT_TRUE(FMUSIC_IsPlaying(MenuMusic));
}

// The click comes after the change, so it sounds at the new effects volume: not at all at 0.
TEST_F(SoundScreenWithSongs, TheEffectsButtonsClickAtTheVolumeTheyJustSet)
{
    const TSoundSlot& check = Form().Sounds[0];
    if (!check.Stream)
        GTEST_SKIP() << "the click sound is not built";
    // One step above silence: the first click goes to 0 and the second back to 25.
    EffectsVolume = 25;
    EnterSound();
    Click("b_sound_fxmin");
    // Playing is expected even at volume 0, so the silence shows in the channel's volume and not
    // in a missing sound. The channel is read only once the slot is known to be playing.
    ASSERT_TRUE(check.Playing);
    EXPECT_EQ(FSOUND_GetVolume(check.Channel), 0);
    Click("b_sound_fxmax");
    ASSERT_TRUE(check.Playing);
    EXPECT_EQ(FSOUND_GetVolume(check.Channel), 25);
}

// SetUp has already started the menu music. Going back with Esc must leave it running, while
// choosing a difficulty stops it and starts the level music.
TEST_F(SoundScreenWithSongs, ADifficultySwitchesToTheLevelMusicAndBackKeepsTheMenuMusic)
{
    EnterChooseDifficulty();
    Release(27);
    Frame();
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_TRUE(FMUSIC_IsPlaying(MenuMusic));
    LeaveMainMenu();
    EnterChooseDifficulty();
    Click("b_choosedif_hard");
    EXPECT_FALSE(FMUSIC_IsPlaying(MenuMusic));
    EXPECT_TRUE(FMUSIC_IsPlaying(LevelMusic));
}

} // namespace
} // namespace vosk::test
