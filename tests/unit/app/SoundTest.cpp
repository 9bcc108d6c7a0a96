/*
 * Checks that the form loads its nine sound effects into fixed slots and plays them by name at the
 * current effects volume. The fixture writes silent WAV files, starts the sound system and then
 * has the form load them, leaving one file out on purpose. Each test calls PlaySound and reads the
 * outcome from the form's slots and from the sound channel a slot names. The slots, the sound
 * system and the global EffectsVolume are shared state, so teardown puts them all back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "TempDir.h"
#include "platform/Sound.h"
#include "profiles/ProfileState.h"

using namespace vosk;

namespace {

// One second of 16-bit mono silence.
void WriteWav(const std::string& path)
{
    const uint32_t rate = 44100, samples = rate;
    // Two bytes for each sample: 44100 samples make 88200 bytes.
    const uint32_t dataSize = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // The bytes go out in memory order, which gives RIFF's little-endian fields on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, so the field holds 88236.
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, sample rate, 88200 bytes per second, 2
    // bytes per frame, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    std::vector<char> zeros(dataSize, 0);
    out.write(zeros.data(), std::streamsize(zeros.size()));
}

// The position here is the slot number in form->Sounds, and the tests use those numbers directly:
// 0 is check, 3 gameover, 8 bonustaken. Reordering the names breaks them.
const char* const EffectNames[9] = { "check", "lineready", "startlevel", "gameover", "stagecomplete",
    "layerexplode", "exchangefail", "timeending", "bonustaken" };

} // namespace

class Sound : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        dir = std::make_unique<TempDir>("sound");
        std::filesystem::create_directory("Sounds");
        for (const char* name : EffectNames)
            if (std::string(name) != "gameover") // one missing file
                WriteWav(std::string("Sounds/") + name + ".wav");
        // The files must exist and the sound system must be running before LoadSounds opens the
        // streams.
        FSOUND_Init(44100, 64, 0);
        form->LoadSounds();
        EffectsVolume = 250;
    }
    void TearDown() override
    {
        // Streams are closed while the sound system is still up, and the slots are then cleared so
        // that the form keeps no pointer to a closed stream.
        for (TSoundSlot& slot : form->Sounds)
            FSOUND_Stream_Close(slot.Stream);
        form->Sounds = {};
        FSOUND_Close();
        // This global outlives the fixture, so a volume set by one test would otherwise carry over
        // to later ones.
        EffectsVolume = 250;
        dir.reset();
        FormFixture::TearDown();
    }

    std::unique_ptr<TempDir> dir;
};

TEST_F(Sound, LoadsTheNineEffectsInTableOrder)
{
    for (int i = 0; i < 9; ++i) {
        // Both sides are booleans: the stream must be null for slot 3, whose file was not written,
        // and set for every other slot.
        EXPECT_EQ(form->Sounds[i].Stream == nullptr, i == 3) << EffectNames[i];
        EXPECT_FALSE(form->Sounds[i].Playing);
        EXPECT_EQ(form->Sounds[i].Channel, -1);
    }
}

TEST_F(Sound, PlaysByExactNameAtTheEffectsVolume)
{
    // Differs from the fixture's 250, so reading 100 back shows that the value was taken at the
    // call.
    EffectsVolume = 100;
    form->PlaySound("check");
    const TSoundSlot& check = form->Sounds[0];
    ASSERT_TRUE(check.Playing);
    ASSERT_GE(check.Channel, 0);
    EXPECT_TRUE(FSOUND_IsPlaying(check.Channel));
    EXPECT_EQ(FSOUND_GetVolume(check.Channel), 100);

    // The volume applies when an effect starts, not to one already sounding.
    EffectsVolume = 50;
    EXPECT_EQ(FSOUND_GetVolume(check.Channel), 100);

    // Names are matched exactly; other effects are untouched.
    for (const char* other : { "Check", "CHECK", "check ", "", "explosion" }) {
        form->PlaySound(other);
        // Slot 0 is left out because check is still sounding from the first request.
        for (int i = 1; i < 9; ++i)
            EXPECT_FALSE(form->Sounds[i].Playing) << other;
    }
    // Had "Check" or "check " matched, the effect would have restarted at the new volume and this
    // would read 50.
    EXPECT_EQ(FSOUND_GetVolume(check.Channel), 100);
}

TEST_F(Sound, ARepeatedRequestRestartsTheEffect)
{
    form->PlaySound("lineready");
    form->PlaySound("lineready");
    // A reference to the live slot, so the checks after the next PlaySound see its current
    // channel.
    const TSoundSlot& slot = form->Sounds[1];
    EXPECT_TRUE(slot.Playing);
    ASSERT_GE(slot.Channel, 0);
    EXPECT_TRUE(FSOUND_IsPlaying(slot.Channel));
    // Different effects sound together.
    form->PlaySound("bonustaken");
    EXPECT_TRUE(FSOUND_IsPlaying(slot.Channel));
    EXPECT_TRUE(FSOUND_IsPlaying(form->Sounds[8].Channel));
}

TEST_F(Sound, SilentVolumeStillStartsAndAMissingFileDoesNothing)
{
    EffectsVolume = 0;
    form->PlaySound("timeending");
    EXPECT_TRUE(form->Sounds[7].Playing);
    EXPECT_EQ(FSOUND_GetVolume(form->Sounds[7].Channel), 0);

    form->PlaySound("gameover");
    EXPECT_FALSE(form->Sounds[3].Playing);
    // Without a stream no channel is assigned, so the slot keeps its negative idle value.
    EXPECT_LT(form->Sounds[3].Channel, 0);
}
