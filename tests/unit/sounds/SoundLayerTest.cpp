// The sound layer over SDL_mixer, run on SDL's dummy audio driver: it mixes in real time
// without a device, so channels and songs really play.
#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "HostileFiles.h"
#include "platform/FileRead.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vosk {
namespace {

// Both paths start from macros that the build must define. TmpDir holds files the tests write
// themselves, while SoundsDir holds the game's modules, which may be absent, so tests that read
// from it check for them first.
const std::string TmpDir = VOSK_TEST_TMP;
const std::string SoundsDir = std::string(VOSK_GAME_DIR) + "/Sounds/";

// A plain tone long enough to be still playing when the test looks.
std::string WriteToneWav(const std::string& name, double seconds)
{
    std::filesystem::create_directories(TmpDir);
    const std::string path = TmpDir + "/" + name;
    // Number of 16-bit mono samples. For 3 seconds this is 132300, so the data chunk holds 264600
    // bytes and the RIFF size below is 36 more, 264636.
    const std::uint32_t count = static_cast<std::uint32_t>(seconds * 44100);
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, so this writes the lowest byte first whatever the host's byte
    // order: put(44100, 4) gives 44 AC 00 00.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out.write("RIFF", 4);
    put(36 + count * 2, 4);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, 44100 samples a second, 88200 bytes a
    // second, 2 bytes a frame, 16 bits a sample. Rate, frame size and byte rate depend on each
    // other and on the sample count above, so change them together.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(count * 2, 4);
    // A square wave with a period of 100 samples, 441 Hz at this rate. The cast keeps the two's
    // complement bits of -3000, so put writes 48 F4.
    for (std::uint32_t i = 0; i < count; ++i)
        put(static_cast<std::uint16_t>((i % 100) < 50 ? 3000 : -3000), 2);
    // The stream closes as the function returns, so the whole file is on disk before the caller
    // opens it.
    return path;
}

class SoundLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this variable when audio is opened, so it has to be set before FSOUND_Init. It
        // stays set for the rest of the process, which is why each test that needs another driver
        // sets its own.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
    }
    void TearDown() override { FSOUND_Close(); }
};

TEST_F(SoundLayer, StreamsPlayOnFreeChannelsAndStopTogether)
{
    FSOUND_STREAM* stream = FSOUND_Stream_Open(WriteToneWav("tone.wav", 3).c_str(),
        FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED, 0, 0);
    ASSERT_NE(stream, nullptr);

    int first = FSOUND_Stream_Play(FSOUND_FREE, stream);
    int second = FSOUND_Stream_Play(FSOUND_FREE, stream);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // FSOUND_FREE must pick a new channel for the second play, not restart the first, so one
    // stream sounds on two channels at once.
    EXPECT_NE(first, second);
    EXPECT_TRUE(FSOUND_IsPlaying(first));
    EXPECT_TRUE(FSOUND_IsPlaying(second));

    // One stop by stream handle has to reach every channel the stream was started on.
    EXPECT_TRUE(FSOUND_Stream_Stop(stream));
    EXPECT_FALSE(FSOUND_IsPlaying(first));
    EXPECT_FALSE(FSOUND_IsPlaying(second));

    // A stopped stream starts again from its beginning.
    int again = FSOUND_Stream_Play(FSOUND_FREE, stream);
    ASSERT_GE(again, 0);
    EXPECT_TRUE(FSOUND_IsPlaying(again));
    EXPECT_TRUE(FSOUND_Stream_Close(stream));
    // Asks by channel number, which stays a valid question after the stream handle is gone.
    // Closing a stream that still plays must silence its channel.
    EXPECT_FALSE(FSOUND_IsPlaying(again));
}

TEST_F(SoundLayer, StoppingOneStreamLeavesTheOthers)
{
    FSOUND_STREAM* a = FSOUND_Stream_Open(WriteToneWav("a.wav", 3).c_str(), 0, 0, 0);
    FSOUND_STREAM* b = FSOUND_Stream_Open(WriteToneWav("b.wav", 3).c_str(), 0, 0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    int channelA = FSOUND_Stream_Play(FSOUND_FREE, a);
    int channelB = FSOUND_Stream_Play(FSOUND_FREE, b);
    FSOUND_Stream_Stop(a);
    EXPECT_FALSE(FSOUND_IsPlaying(channelA));
    EXPECT_TRUE(FSOUND_IsPlaying(channelB));
    FSOUND_Stream_Close(a);
    FSOUND_Stream_Close(b);
}

TEST_F(SoundLayer, ChannelVolumeMapsOntoTheMixerScale)
{
    FSOUND_STREAM* stream = FSOUND_Stream_Open(WriteToneWav("vol.wav", 3).c_str(), 0, 0, 0);
    ASSERT_NE(stream, nullptr);
    int channel = FSOUND_Stream_Play(FSOUND_FREE, stream);
    ASSERT_GE(channel, 0);
    struct Case {
        int Given, Kept, Mixer;
    };
    // Volumes run from 0 to 250 and the mixer's from 0 to 128, rounded to nearest: 25 * 128 / 250
    // = 12.8 gives 13. Values outside the range are clamped and still accepted, so 300 is kept as
    // 250 and -5 as 0.
    for (Case c : { Case { 250, 250, 128 }, Case { 0, 0, 0 }, Case { 125, 125, 64 },
             Case { 25, 25, 13 }, Case { 300, 250, 128 }, Case { -5, 0, 0 } }) {
        SCOPED_TRACE(c.Given);
        EXPECT_TRUE(FSOUND_SetVolume(channel, c.Given));
        EXPECT_EQ(FSOUND_GetVolume(channel), c.Kept);
        // An argument of -1 makes SDL_mixer report the volume without changing it.
        EXPECT_EQ(Mix_Volume(channel, -1), c.Mixer);
    }
    EXPECT_FALSE(FSOUND_SetVolume(-1, 100));
    // The fixture asks for 64 channels, numbered 0 to 63, so 64 is the first one past the end.
    EXPECT_FALSE(FSOUND_SetVolume(64, 100));
    // A new play starts at full volume; the game sets the effects volume after it.
    FSOUND_SetVolume(channel, 0);
    FSOUND_Stream_Stop(stream);
    // Plays on the same channel by number, not on a free one, so a full volume here can only come
    // from the new play and not from an untouched channel.
    channel = FSOUND_Stream_Play(channel, stream);
    EXPECT_EQ(FSOUND_GetVolume(channel), 250);
    FSOUND_Stream_Close(stream);
}

TEST_F(SoundLayer, MissingOrBrokenFilesGiveEmptyHandles)
{
    EXPECT_EQ(FSOUND_Stream_Open((TmpDir + "/no-such.wav").c_str(), 0, 0, 0), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong((TmpDir + "/no-such.xm").c_str()), nullptr);
    const std::string junk = TmpDir + "/junk.wav";
    // The temporary stream is destroyed at the end of this statement, so the text is written out
    // before the loaders open the file.
    std::ofstream(junk) << "not a sound";
    EXPECT_EQ(FSOUND_Stream_Open(junk.c_str(), 0, 0, 0), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong(junk.c_str()), nullptr);
    EXPECT_EQ(FSOUND_Stream_Open(nullptr, 0, 0, 0), nullptr);
}

// A folder in a song's place once reached the mixer and crashed it; a FIFO blocked and
// /dev/zero was read without end. Each is refused with a message, with or without a device.
void ExpectSpecialFilesRefused(const std::string& where)
{
    for (const SpecialFileCase& c : SpecialFileCases) {
        SCOPED_TRACE(where + ", " + c.Name);
        const std::string song = TmpDir + "/special.xm";
        const std::string effect = TmpDir + "/special.wav";
        // Both paths are reused for every kind of special file, so each pass makes them afresh and
        // removes them at its end.
        ASSERT_TRUE(MakeSpecialFile(song, c.Kind, FileLimits::SoundFile));
        ASSERT_TRUE(MakeSpecialFile(effect, c.Kind, FileLimits::SoundFile));
        testing::internal::CaptureStderr();
        // Only EXPECT checks stand between starting and ending the capture. An ASSERT here could
        // return early and leave standard error captured for the tests that follow.
        EXPECT_EQ(FMUSIC_LoadSong(song.c_str()), nullptr);
        EXPECT_EQ(FSOUND_Stream_Open(effect.c_str(), 0, 0, 0), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("special.xm"), std::string::npos) << err;
        EXPECT_NE(err.find("special.wav"), std::string::npos) << err;
        EXPECT_NE(err.find(c.Reason), std::string::npos) << err;
        std::error_code error;
        // remove_all also takes a folder, and the error_code overload reports failure without
        // throwing.
        std::filesystem::remove_all(song, error);
        std::filesystem::remove_all(effect, error);
    }
}

TEST_F(SoundLayer, SpecialFilesAreRefusedBeforeTheMixerSeesThem)
{
    ExpectSpecialFilesRefused("with a device");
}

TEST(SoundWithoutDevice, SpecialFilesAreRefused)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(FSOUND_Init(44100, 64, 0));
    ExpectSpecialFilesRefused("without a device");
}

bool SdlHasAudioDriver(const char* name)
{
    // Lists the drivers built into SDL, which needs no SDL_Init and says nothing about whether a
    // device exists.
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        if (std::string(SDL_GetAudioDriver(i)) == name)
            return true;
    }
    return false;
}

// A device that cannot be opened leaves the game's one line on standard error, not alsa-lib's
// account of every step that failed. A card that does not exist fails on any machine.
TEST(SoundWithoutDevice, AlsaLibSaysNothingOfItsOwn)
{
    if (!SdlHasAudioDriver("alsa"))
        GTEST_SKIP() << "this SDL has no ALSA driver";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // SDL's ALSA driver takes its device name from AUDIODEV. It is unset again before the checks
    // so that later tests don't inherit it.
    setenv("AUDIODEV", "hw:99", 1);
    testing::internal::CaptureStderr();
    const bool opened = FSOUND_Init(44100, 64, 0);
    const std::string messages = testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    FSOUND_Close();
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.find("ALSA lib"), std::string::npos) << messages;
    EXPECT_NE(messages.find("cannot open the audio device"), std::string::npos) << messages;
}

TEST_F(SoundLayer, CallsOnEmptyHandlesDoNothing)
{
    // Play reports failure as a negative channel, the other calls as false. FSOUND_IsPlaying(-1)
    // covers a caller that passes a failed play's result straight on.
    EXPECT_LT(FSOUND_Stream_Play(FSOUND_FREE, nullptr), 0);
    EXPECT_FALSE(FSOUND_Stream_Stop(nullptr));
    EXPECT_FALSE(FSOUND_Stream_Close(nullptr));
    EXPECT_FALSE(FMUSIC_PlaySong(nullptr));
    EXPECT_FALSE(FMUSIC_StopSong(nullptr));
    EXPECT_FALSE(FMUSIC_SetLooping(nullptr, true));
    EXPECT_FALSE(FMUSIC_SetMasterVolume(nullptr, 100));
    EXPECT_FALSE(FMUSIC_IsPlaying(nullptr));
    EXPECT_FALSE(FMUSIC_FreeSong(nullptr));
    EXPECT_FALSE(FSOUND_IsPlaying(-1));
}

// Adds two loaded, looping songs to the open device. Looping keeps a short module from ending
// before a test looks at it.
class Songs : public SoundLayer {
protected:
    void SetUp() override
    {
        SoundLayer::SetUp();
        if (!std::filesystem::exists(SoundsDir + "1.xm") || !std::filesystem::exists(SoundsDir + "2.xm"))
            GTEST_SKIP() << "the game's modules are not built";
        Menu = FMUSIC_LoadSong((SoundsDir + "1.xm").c_str());
        Level = FMUSIC_LoadSong((SoundsDir + "2.xm").c_str());
        ASSERT_NE(Menu, nullptr);
        ASSERT_NE(Level, nullptr);
        FMUSIC_SetLooping(Menu, true);
        FMUSIC_SetLooping(Level, true);
    }
    void TearDown() override
    {
        // TearDown also runs after a skip or a failed load, when these may still be null;
        // FMUSIC_FreeSong just returns false for that.
        FMUSIC_FreeSong(Menu);
        FMUSIC_FreeSong(Level);
        SoundLayer::TearDown();
    }
    FMUSIC_MODULE* Menu = nullptr;
    FMUSIC_MODULE* Level = nullptr;
};

TEST_F(Songs, EachSongKnowsWhetherItIsTheOnePlaying)
{
    EXPECT_TRUE(FMUSIC_PlaySong(Menu));
    EXPECT_TRUE(FMUSIC_IsPlaying(Menu));
    EXPECT_FALSE(FMUSIC_IsPlaying(Level));

    // The switch to the level music: stop the menu, start the level.
    FMUSIC_StopSong(Menu);
    EXPECT_FALSE(FMUSIC_IsPlaying(Menu));
    EXPECT_TRUE(FMUSIC_PlaySong(Level));
    EXPECT_TRUE(FMUSIC_IsPlaying(Level));

    // Stopping a song that is not the current one leaves the current one alone.
    EXPECT_TRUE(FMUSIC_StopSong(Menu));
    EXPECT_TRUE(FMUSIC_IsPlaying(Level));
    // Asks SDL_mixer itself, so the layer's own record of the current song is checked against what
    // really sounds.
    EXPECT_TRUE(Mix_PlayingMusic());

    // Starting another song takes over from the current one.
    FMUSIC_PlaySong(Menu);
    EXPECT_TRUE(FMUSIC_IsPlaying(Menu));
    EXPECT_FALSE(FMUSIC_IsPlaying(Level));
    FMUSIC_StopSong(Menu);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(Songs, MasterVolumeActsOnlyOnTheSongItBelongsTo)
{
    // Each song keeps its own volume, set here before either plays. The mixer has a single music
    // volume, which takes the song's value when that song starts.
    FMUSIC_SetMasterVolume(Menu, 250);
    FMUSIC_SetMasterVolume(Level, 125);
    FMUSIC_PlaySong(Menu);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);

    FMUSIC_SetMasterVolume(Menu, 50); // while playing
    // 50 * 128 / 250 = 25.6, rounded to 26.
    EXPECT_EQ(Mix_VolumeMusic(-1), 26);
    FMUSIC_SetMasterVolume(Level, 0); // not playing: no change now
    EXPECT_EQ(Mix_VolumeMusic(-1), 26);
    EXPECT_EQ(FMUSIC_GetMasterVolume(Level), 0);

    // A song at volume 0 still runs.
    FMUSIC_PlaySong(Level);
    // The 0 stored while Level was idle takes effect now, replacing its earlier 125.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(FMUSIC_IsPlaying(Level));
}

// Songs are read into memory once; the song plays from those bytes, also when its file is
// gone by then and after the device was closed and opened again.
TEST_F(Songs, ASongPlaysFromItsBytesAfterItsFileIsGone)
{
    // Works on a copy because the file is deleted before the first play, and the game's own module
    // must stay.
    const std::string copy = TmpDir + "/copy.xm";
    std::filesystem::copy_file(SoundsDir + "1.xm", copy, std::filesystem::copy_options::overwrite_existing);
    FMUSIC_MODULE* song = FMUSIC_LoadSong(copy.c_str());
    ASSERT_NE(song, nullptr);
    std::filesystem::remove(copy);
    FMUSIC_SetLooping(song, true);
    EXPECT_TRUE(FMUSIC_PlaySong(song));
    EXPECT_TRUE(FMUSIC_IsPlaying(song));
    // Closes the device with the song still playing. The handle must outlive it, and the device
    // opened next is the one TearDown closes.
    FSOUND_Close();
    ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
    EXPECT_TRUE(FMUSIC_PlaySong(song));
    EXPECT_TRUE(FMUSIC_IsPlaying(song));
    EXPECT_TRUE(FMUSIC_FreeSong(song));
}

TEST_F(Songs, FreeingThePlayingSongStopsTheMusic)
{
    FMUSIC_PlaySong(Level);
    EXPECT_TRUE(FMUSIC_FreeSong(Level));
    // Cleared so that TearDown does not free the song a second time. The last check then plays a
    // null handle.
    Level = nullptr;
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(FMUSIC_PlaySong(Level));
}

TEST(SoundWithoutDevice, EverythingStaysSilentAndNothingFails)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(FSOUND_Init(44100, 64, 0));
    FSOUND_STREAM* stream = FSOUND_Stream_Open(WriteToneWav("silent.wav", 0.1).c_str(), 0, 0, 0);
    ASSERT_NE(stream, nullptr); // the handle loads; it just cannot sound
    EXPECT_LT(FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
    EXPECT_FALSE(FSOUND_SetVolume(0, 100));
    // Even with no device a missing file gives null, so null means a bad file and not absent
    // sound.
    EXPECT_EQ(FSOUND_Stream_Open((TmpDir + "/no-such.wav").c_str(), 0, 0, 0), nullptr);

    if (std::filesystem::exists(SoundsDir + "3.xm")) {
        FMUSIC_MODULE* song = FMUSIC_LoadSong((SoundsDir + "3.xm").c_str());
        ASSERT_NE(song, nullptr);
        EXPECT_TRUE(FMUSIC_SetLooping(song, true));
        EXPECT_TRUE(FMUSIC_SetMasterVolume(song, 100));
        // Without a device only the calls that must sound fail; loading, settings, stopping and
        // freeing still succeed.
        EXPECT_FALSE(FMUSIC_PlaySong(song));
        EXPECT_FALSE(FMUSIC_IsPlaying(song));
        EXPECT_TRUE(FMUSIC_StopSong(song));
        EXPECT_TRUE(FMUSIC_FreeSong(song));
    }
    EXPECT_TRUE(FSOUND_Stream_Close(stream));
    FSOUND_Close();
}

TEST(SoundWithoutDevice, HandlesOpenedBeforeTheDeviceSoundOnceItIsOpen)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Opened before FSOUND_Init on purpose: the handle has to become playable on a device that did
    // not exist when it was loaded.
    FSOUND_STREAM* stream = FSOUND_Stream_Open(WriteToneWav("early.wav", 2).c_str(), 0, 0, 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
    int channel = FSOUND_Stream_Play(FSOUND_FREE, stream);
    EXPECT_GE(channel, 0);
    EXPECT_TRUE(FSOUND_IsPlaying(channel));

    // And they survive a close and a new device.
    FSOUND_Close();
    // Between the two devices the handle is still valid but a play fails, just as it does when no
    // device was ever opened.
    EXPECT_LT(FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
    ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
    EXPECT_GE(FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
    FSOUND_Stream_Close(stream);
    FSOUND_Close();
}

} // namespace
} // namespace vosk
