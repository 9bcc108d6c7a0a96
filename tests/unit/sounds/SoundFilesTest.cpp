// The effects and modules the build synthesises into the game directory.
#include "Effect.h"
#include "Song.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef VOSK_HAVE_LIBXMP
#include <xmp.h>
#endif

// Checks the effects and modules in the game directory against fixed tables of expected
// properties, then checks the soundc code that turns song text into modules. WAV files are read
// whole and taken apart by byte offset; XM files are loaded through the platform layer and, where
// the build provides them, through libxmp and an external player. The parametrised tests run once
// for each table row, so a new sound needs a new row. The last tests work from the song sources:
// parse, render the samples, then write the module.
extern char** environ;

namespace vosk {
namespace {

const std::string SoundsDir = std::string(VOSK_GAME_DIR) + "/Sounds/";
const std::string MusicSources = std::string(VOSK_SOURCE_DIR) + "/assets/music/";

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads an unsigned little-endian number by starting at its highest byte and shifting down to the
// lowest. The bytes 44 AC 00 00 give 0, 0, 0xAC, then 0xAC44, which is 44100. At most 4 bytes fit
// the result, and the caller must make sure they lie inside the vector.
std::uint32_t Little(const std::vector<std::uint8_t>& b, size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// Name is both the file name without ".wav" and the last part of the test name. MaxSeconds is an
// exclusive limit.
struct EffectCase {
    const char* Name;
    double MaxSeconds;
};

class EffectFile : public ::testing::TestWithParam<EffectCase> { };

TEST_P(EffectFile, IsCleanMono16BitPcmOfTheRightLengthAndLevel)
{
    const EffectCase& c = GetParam();
    std::vector<std::uint8_t> b = ReadBytes(SoundsDir + c.Name + ".wav");
    // Has to be fatal: the checks below read fixed offsets in the 44-byte header.
    ASSERT_GE(b.size(), 44u) << "missing or short: " << c.Name;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    EXPECT_EQ(Little(b, 4, 4), b.size() - 8);
    EXPECT_EQ(Little(b, 16, 4), 16u);
    EXPECT_EQ(Little(b, 20, 2), 1u);     // PCM
    EXPECT_EQ(Little(b, 22, 2), 1u);     // mono
    EXPECT_EQ(Little(b, 24, 4), 44100u);
    // Bytes per second: 44100 samples of 2 bytes each.
    EXPECT_EQ(Little(b, 28, 4), 88200u);
    EXPECT_EQ(Little(b, 32, 2), 2u);
    EXPECT_EQ(Little(b, 34, 2), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const std::uint32_t bytes = Little(b, 40, 4);
    // The sample data must run exactly to the end of the file, with no chunk after it. This also
    // keeps the loop below inside the vector, as its length comes from this header field.
    ASSERT_EQ(bytes, b.size() - 44);

    std::vector<double> s(bytes / 2);
    // The cast to a signed 16-bit value restores the sign that Little drops: 0xC000 reads as
    // 49152, becomes -16384 and scales to -0.5.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(Little(b, 44 + 2 * i, 2)) / 32768.0;
    const double seconds = static_cast<double>(s.size()) / 44100.0;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, c.MaxSeconds);

    double peak = 0, sum = 0;
    for (double v : s) {
        peak = std::max(peak, std::fabs(v));
        sum += v;
    }
    // Effects are levelled to about the same peak, so none jumps out over the others.
    EXPECT_GT(peak, 0.45);
    EXPECT_LT(peak, 0.8);
    EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.005) << "DC offset";
    // Faded in and out: no click at either end.
    EXPECT_LT(std::fabs(s.front()), 0.01);
    EXPECT_LT(std::fabs(s.back()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectFile,
    ::testing::Values(EffectCase { "check", 2 }, EffectCase { "lineready", 2 },
        EffectCase { "bonustaken", 2 }, EffectCase { "layerexplode", 2 },
        EffectCase { "exchangefail", 2 }, EffectCase { "timeending", 1 },
        EffectCase { "startlevel", 4 }, EffectCase { "stagecomplete", 4 },
        EffectCase { "gameover", 4 }),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.Name); });

TEST(EffectFile, TimeEndingTickIsOverLongBeforeTheNextSecond)
{
    std::vector<std::uint8_t> b = ReadBytes(SoundsDir + "timeending.wav");
    ASSERT_GE(b.size(), 44u);
    // Two bytes make one sample, so the tick must stay under 11025 samples, a quarter of a second.
    // This is tighter than the 1 second its table row allows.
    EXPECT_LT((b.size() - 44) / 2, 44100u / 4);
}

// Restart is a zero-based position in the order list, not a pattern number. Song 1 has 8 positions
// and restarts at 1, so position 0 is heard once and 1 to 7 repeat.
struct SongCase {
    const char* Name;
    int Channels;
    int DistinctPatterns;
    int OrderLength;
    int Restart;
};

class ModuleFile : public ::testing::TestWithParam<SongCase> { };

TEST_P(ModuleFile, LoadsThroughThePlatformLayer)
{
    // Must come before FSOUND_Init, because SDL picks its audio driver when audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(FSOUND_Init(44100, 64, 0));
    FMUSIC_MODULE* song = FMUSIC_LoadSong((SoundsDir + GetParam().Name + ".xm").c_str());
    ASSERT_NE(song, nullptr);
    FMUSIC_SetLooping(song, true);
    EXPECT_TRUE(FMUSIC_PlaySong(song));
    EXPECT_TRUE(FMUSIC_IsPlaying(song));
    FMUSIC_FreeSong(song);
    FSOUND_Close();
}

#ifdef VOSK_HAVE_LIBXMP
TEST_P(ModuleFile, LoadsThroughLibxmpWithItsLayoutAndLoop)
{
    const SongCase& c = GetParam();
    xmp_context context = xmp_create_context();
    std::string path = SoundsDir + c.Name + ".xm";
    ASSERT_EQ(xmp_load_module(context, path.c_str()), 0) << path;
    xmp_module_info info;
    xmp_get_module_info(context, &info);
    const xmp_module* mod = info.mod;
    EXPECT_EQ(mod->chn, c.Channels);
    EXPECT_EQ(mod->len, c.OrderLength);
    EXPECT_EQ(mod->rst, c.Restart);
    // Only the first len entries of the order table belong to the song. The set drops repeats and
    // sorts, so its last element is the highest pattern used, which must be below the pattern
    // count.
    std::set<int> used(mod->xxo, mod->xxo + mod->len);
    EXPECT_EQ(static_cast<int>(used.size()), c.DistinctPatterns);
    EXPECT_LT(*used.rbegin(), mod->pat);
    // Long enough a loop not to tire: close to a minute before it comes round.
    EXPECT_GT(info.seq_data[0].duration, 45000);
    for (int i = 0; i < mod->ins; ++i) {
        EXPECT_EQ(mod->xxi[i].nsm, 1) << "instrument " << i;
    }

    // The song plays on past its end by jumping back to the restart position.
    ASSERT_EQ(xmp_start_player(context, 44100, 0), 0);
    xmp_frame_info frame;
    bool looped = false;
    // The cap turns a song that never loops into a failed check instead of an endless test. At 125
    // BPM a frame lasts 20 ms, so 200000 frames are over an hour of music.
    for (int frames = 0; frames < 200000 && !looped; ++frames) {
        ASSERT_EQ(xmp_play_frame(context), 0);
        xmp_get_frame_info(context, &frame);
        looped = frame.loop_count > 0;
    }
    EXPECT_TRUE(looped);
    // The loop above stops at the first frame that reports a repeat, so the position is still the
    // one the song jumped to.
    EXPECT_EQ(frame.pos, c.Restart);
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
}
#endif

#ifdef VOSK_XMP_PLAYER
TEST_P(ModuleFile, PassesTheXmpPlayersLoadCheck)
{
    std::string path = SoundsDir + GetParam().Name + ".xm";
    std::vector<std::string> args = { VOSK_XMP_PLAYER, "--load-only", "-q", path };
    // These pointers refer to the strings in args, which must stay alive and unchanged until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, and no shell is involved, so the path needs no
    // quoting.
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit code means something only after a normal exit; a player killed by a signal fails
    // here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#endif

INSTANTIATE_TEST_SUITE_P(Songs, ModuleFile,
    ::testing::Values(SongCase { "1", 8, 8, 8, 1 }, SongCase { "2", 8, 11, 11, 1 },
        SongCase { "3", 6, 5, 5, 0 }),
    [](const ::testing::TestParamInfo<SongCase>& info) { return std::string("song") + info.param.Name; });

TEST(ModuleSources, LoopedSamplesJoinWithoutAStep)
{
    for (const char* name : { "1", "2", "3" }) {
        soundc::Song song = soundc::ParseSong(ReadText(MusicSources + name + ".txt"));
        for (soundc::Instrument& instrument : song.Instruments) {
            soundc::RenderSample(instrument);
            // A loop length of 0 marks an instrument that plays once, so there is no join to
            // check.
            if (instrument.LoopLength == 0)
                continue;
            SCOPED_TRACE(std::string(name) + ": " + instrument.Name);
            const auto& s = instrument.Sample;
            ASSERT_EQ(instrument.LoopStart + instrument.LoopLength, s.size());
            ASSERT_EQ(instrument.LoopLength % soundc::PitchedPeriod, 0u);
            // Leaves one full cycle in front of the loop, so the subtraction for beforeLoop cannot
            // wrap below zero.
            ASSERT_GE(instrument.LoopStart, static_cast<std::uint32_t>(soundc::PitchedPeriod));
            // Playback runs from the last sample back to the loop start; that joins without a
            // step when the cycle before the loop start matches the loop's last cycle, since
            // both lead into the same sample.
            const size_t lastCycle = s.size() - soundc::PitchedPeriod;
            const size_t beforeLoop = instrument.LoopStart - soundc::PitchedPeriod;
            int worst = 0;
            for (size_t k = 0; k < soundc::PitchedPeriod; ++k)
                worst = std::max(worst, std::abs(s[beforeLoop + k] - s[lastCycle + k]));
            EXPECT_LT(worst, 330);
        }
    }
}

TEST(ModuleSources, MistakesAreReportedWithTheirLine)
{
    const std::string head = "channels 2\ninstrument i\n  pitched\n  layer\n    wave sine\n";
    struct Case {
        std::string Text;
        std::string Message;
    };
    for (const Case& c : {
             Case { head + "pattern p 4\n  1 i C4/5\norder p\n", "line 7" },
             Case { head + "pattern p 4\n  3 i C4\norder p\n", "no channel 3" },
             Case { head + "pattern p 4\n  1 x C4\norder p\n", "no instrument 'x'" },
             Case { head + "pattern p 4\n  1 i H4\norder p\n", "'H4' is not a note" },
             Case { head + "pattern p 4\n  1 i C4\norder q\n", "unknown pattern 'q'" },
             Case { head + "restart 3\npattern p 4\norder p\n", "restart" },
             Case { "channels 2\npattern p 4\norder p\n", "instruments" },
         }) {
        SCOPED_TRACE(c.Text);
        try {
            soundc::ParseSong(c.Text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            // Only a part of the message is compared, so the wording around it may change.
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST(ModuleSources, SameSourcesGiveTheSameBytes)
{
    // Starts again from the text on each call, so state left over from the first build would show
    // up as a difference in the second.
    auto build = [] {
        soundc::Song song = soundc::ParseSong(ReadText(MusicSources + "2.txt"));
        for (soundc::Instrument& instrument : song.Instruments)
            soundc::RenderSample(instrument);
        return soundc::WriteXm(song);
    };
    std::vector<std::uint8_t> first = build();
    EXPECT_EQ(first, build());
    // Ties the module in the game directory to the current source and soundc code: after a change
    // to either, it must be rebuilt or this fails.
    EXPECT_EQ(first, ReadBytes(SoundsDir + "2.xm"));
}

} // namespace
} // namespace vosk
