#pragma once

// The sound library's operations, over SDL2_mixer. Effects are WAV streams played on free
// channels; songs are XM modules. Every call on an empty handle does nothing, and without an
// audio device everything stays silent and nothing fails.

namespace vosk {

struct FSOUND_STREAM;
struct FMUSIC_MODULE;

constexpr int FSOUND_OUTPUT_DSOUND = 2;
constexpr int FSOUND_MIXER_QUALITY_AUTODETECT = 4;
constexpr int FSOUND_FREE = -1;
constexpr unsigned FSOUND_16BITS = 0x10;
constexpr unsigned FSOUND_MONO = 0x20;
constexpr unsigned FSOUND_SIGNED = 0x100;

bool FSOUND_SetOutput(int output);
bool FSOUND_SetDriver(int driver);
bool FSOUND_SetMixer(int mixer);
bool FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned flags);
void FSOUND_Close();

// A stream that can be played many times; nullptr on failure.
FSOUND_STREAM* FSOUND_Stream_Open(const char* fileName, unsigned mode, int offset, int length);
// Plays the stream from its start on a free channel (channel -1); the channel, negative when none.
int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream);
bool FSOUND_Stream_Stop(FSOUND_STREAM* stream);
bool FSOUND_Stream_Close(FSOUND_STREAM* stream);
// Volume 0..250 of one channel.
bool FSOUND_SetVolume(int channel, int volume);
int FSOUND_GetVolume(int channel);
bool FSOUND_IsPlaying(int channel);

FMUSIC_MODULE* FMUSIC_LoadSong(const char* fileName);
bool FMUSIC_FreeSong(FMUSIC_MODULE* song);
bool FMUSIC_PlaySong(FMUSIC_MODULE* song);
bool FMUSIC_StopSong(FMUSIC_MODULE* song);
bool FMUSIC_SetLooping(FMUSIC_MODULE* song, bool looping);
// Volume 0..250, also while playing.
bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume);
int FMUSIC_GetMasterVolume(FMUSIC_MODULE* song);
bool FMUSIC_IsPlaying(FMUSIC_MODULE* song);

} // namespace vosk
