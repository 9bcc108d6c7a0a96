#include "platform/Sound.h"

#include "platform/Diagnostics.h"
#include "platform/FileRead.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vosk {

struct FSOUND_STREAM {
    std::string Path;
    Mix_Chunk* Chunk = nullptr;
};

struct FMUSIC_MODULE {
    std::string Path;
    // The module's bytes: the mixer reads the song from them, and may go on reading while it
    // plays, so they live as long as the handle.
    std::vector<uint8_t> Bytes;
    Mix_Music* Music = nullptr;
    bool Looping = false;
    int Volume = 250;
};

namespace {

constexpr int MaxChannels = 256;

struct MixerState {
    bool Open = false;
    bool AudioSubsystemOurs = false;
    int Channels = 0;
    std::array<int, MaxChannels> ChannelVolume {};
    std::vector<FSOUND_STREAM*> Streams;
    std::vector<FMUSIC_MODULE*> Songs;
    FMUSIC_MODULE* CurrentSong = nullptr;
};

MixerState& State()
{
    static MixerState state;
    return state;
}

int ClampVolume(int volume) { return std::clamp(volume, 0, 250); }

// The game's volumes run 0..250; the mixer's 0..128.
int ToMixerVolume(int volume) { return (ClampVolume(volume) * MIX_MAX_VOLUME + 125) / 250; }

// Sound files are read whole through the one file reader, so that a folder, a FIFO or a device
// in a sound's place is refused before the mixer sees it, and a huge file is not read at all.
// A missing file is silent; anything else wrong with it is said on stderr.
bool ReadSoundFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::string error;
    const FileReadResult result = ReadFileLimited(path, FileLimits::SoundFile, bytes, &error);
    if (result == FileReadResult::Ok)
        return true;
    if (result != FileReadResult::Missing)
        ReportProblem("%s; the sound stays silent.", error.c_str());
    return false;
}

// Without an open mixer a file cannot be decoded into the device's format, so the handle is
// kept when the file at least looks like what it claims to be; decoding waits for a device.
bool LooksLikeWav(const std::vector<uint8_t>& bytes)
{
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source)
        return false;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const bool wav = SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length) != nullptr;
    SDL_FreeWAV(buffer);
    return wav;
}

bool LooksLikeModule(const std::vector<uint8_t>& bytes)
{
    static constexpr char Magic[] = "Extended Module: ";
    return bytes.size() >= sizeof Magic - 1 && std::memcmp(bytes.data(), Magic, sizeof Magic - 1) == 0;
}

Mix_Chunk* DecodeChunk(const std::vector<uint8_t>& bytes)
{
    // The source is closed here rather than by the mixer, which leaks it on an unknown format.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source)
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return chunk;
}

// A stream opened before the device, or kept over a device change, decodes its file again
// once a device is open.
bool EnsureChunk(FSOUND_STREAM* stream)
{
    if (!stream->Chunk && State().Open) {
        std::vector<uint8_t> bytes;
        if (!ReadSoundFile(stream->Path, bytes))
            return false;
        stream->Chunk = DecodeChunk(bytes);
    }
    return stream->Chunk != nullptr;
}

bool EnsureMusic(FMUSIC_MODULE* song)
{
    if (!song->Music && State().Open && !song->Bytes.empty()) {
        SDL_RWops* source = SDL_RWFromConstMem(song->Bytes.data(), int(song->Bytes.size()));
        // The mixer owns the source from here, on success and on failure alike.
        song->Music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    }
    return song->Music != nullptr;
}

// alsa-lib tells every failed step of opening a device on standard error through its error
// handler: without a sound card, nine "ALSA lib ..." lines come before the game's own line,
// which already says that the game runs silent and why. The handler is replaced by a quiet
// one, looked up at run time so that the game does not link against alsa-lib (SDL loads the
// same library itself, and where there is none there is nothing to quieten). The library is
// kept loaded while the game runs: unloading it would bring its default handler back.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class AlsaQuietener {
public:
    AlsaQuietener()
        : m_library(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
    {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (!m_library)
            return;
        if (auto set = reinterpret_cast<SetHandler>(dlsym(m_library, "snd_lib_error_set_handler")))
            set(IgnoreAlsaError);
    }
    ~AlsaQuietener()
    {
        if (m_library)
            dlclose(m_library);
    }
    AlsaQuietener(const AlsaQuietener&) = delete;
    AlsaQuietener& operator=(const AlsaQuietener&) = delete;

private:
    void* m_library;
};

void QuietenAlsa()
{
    static AlsaQuietener quietener;
}

bool ValidChannel(int channel) { return channel >= 0 && channel < State().Channels; }

template<typename T>
bool Registered(const std::vector<T*>& list, T* item)
{
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

bool FSOUND_SetOutput(int) { return true; }
bool FSOUND_SetDriver(int) { return true; }
bool FSOUND_SetMixer(int) { return true; }

bool FSOUND_Init(int mixRate, int maxSoftwareChannels, unsigned)
{
    MixerState& state = State();
    if (state.Open)
        return true;
    QuietenAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportProblem("no audio (%s); the game runs silent.", SDL_GetError());
            return false;
        }
        state.AudioSubsystemOurs = true;
    }
    Mix_Init(MIX_INIT_MOD);
    if (Mix_OpenAudio(mixRate > 0 ? mixRate : 44100, AUDIO_S16SYS, 2, 1024) != 0) {
        ReportProblem("cannot open the audio device (%s); the game runs silent.",
            Mix_GetError());
        Mix_Quit();
        if (state.AudioSubsystemOurs)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.AudioSubsystemOurs = false;
        return false;
    }
    state.Channels = Mix_AllocateChannels(std::clamp(maxSoftwareChannels, 1, MaxChannels));
    state.ChannelVolume.fill(250);
    state.Open = true;
    return true;
}

void FSOUND_Close()
{
    MixerState& state = State();
    if (!state.Open)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    state.CurrentSong = nullptr;
    // Handles outlive the device: they drop their decoded data and reload on the next device.
    for (FSOUND_STREAM* stream : state.Streams) {
        Mix_FreeChunk(stream->Chunk);
        stream->Chunk = nullptr;
    }
    for (FMUSIC_MODULE* song : state.Songs) {
        Mix_FreeMusic(song->Music);
        song->Music = nullptr;
    }
    Mix_CloseAudio();
    Mix_Quit();
    if (state.AudioSubsystemOurs)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.AudioSubsystemOurs = false;
    state.Open = false;
    state.Channels = 0;
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* fileName, unsigned, int, int)
{
    std::vector<uint8_t> bytes;
    if (!fileName || !ReadSoundFile(fileName, bytes))
        return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (State().Open) {
        chunk = DecodeChunk(bytes);
        if (!chunk)
            return nullptr;
    } else if (!LooksLikeWav(bytes)) {
        return nullptr;
    }
    auto stream = new FSOUND_STREAM { fileName, chunk };
    State().Streams.push_back(stream);
    return stream;
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream)
{
    MixerState& state = State();
    if (!Registered(state.Streams, stream) || !EnsureChunk(stream))
        return -1;
    if (channel != FSOUND_FREE && !ValidChannel(channel))
        return -1;
    int played = Mix_PlayChannel(channel, stream->Chunk, 0);
    if (played < 0 || !ValidChannel(played))
        return -1;
    state.ChannelVolume[played] = 250;
    Mix_Volume(played, MIX_MAX_VOLUME);
    return played;
}

bool FSOUND_Stream_Stop(FSOUND_STREAM* stream)
{
    MixerState& state = State();
    if (!Registered(state.Streams, stream) || !stream->Chunk)
        return false;
    for (int channel = 0; channel < state.Channels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == stream->Chunk)
            Mix_HaltChannel(channel);
    }
    return true;
}

bool FSOUND_Stream_Close(FSOUND_STREAM* stream)
{
    MixerState& state = State();
    if (!Registered(state.Streams, stream))
        return false;
    FSOUND_Stream_Stop(stream);
    Mix_FreeChunk(stream->Chunk);
    state.Streams.erase(std::find(state.Streams.begin(), state.Streams.end(), stream));
    delete stream;
    return true;
}

bool FSOUND_SetVolume(int channel, int volume)
{
    MixerState& state = State();
    if (!state.Open || !ValidChannel(channel))
        return false;
    state.ChannelVolume[channel] = ClampVolume(volume);
    Mix_Volume(channel, ToMixerVolume(volume));
    return true;
}

int FSOUND_GetVolume(int channel)
{
    MixerState& state = State();
    if (!state.Open || !ValidChannel(channel))
        return 0;
    return state.ChannelVolume[channel];
}

bool FSOUND_IsPlaying(int channel)
{
    return State().Open && ValidChannel(channel) && Mix_Playing(channel) != 0;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* fileName)
{
    std::vector<uint8_t> bytes;
    if (!fileName || !ReadSoundFile(fileName, bytes))
        return nullptr;
    auto song = new FMUSIC_MODULE { fileName, std::move(bytes) };
    bool usable = State().Open ? EnsureMusic(song) : LooksLikeModule(song->Bytes);
    if (!usable) {
        delete song;
        return nullptr;
    }
    State().Songs.push_back(song);
    return song;
}

bool FMUSIC_FreeSong(FMUSIC_MODULE* song)
{
    MixerState& state = State();
    if (!Registered(state.Songs, song))
        return false;
    FMUSIC_StopSong(song);
    Mix_FreeMusic(song->Music);
    state.Songs.erase(std::find(state.Songs.begin(), state.Songs.end(), song));
    delete song;
    return true;
}

// The mixer plays one song at a time: starting a song replaces the current one, and the
// other songs keep their own settings for when they are started.
bool FMUSIC_PlaySong(FMUSIC_MODULE* song)
{
    MixerState& state = State();
    if (!Registered(state.Songs, song) || !EnsureMusic(song))
        return false;
    Mix_VolumeMusic(ToMixerVolume(song->Volume));
    if (Mix_PlayMusic(song->Music, song->Looping ? -1 : 1) != 0) {
        state.CurrentSong = nullptr;
        return false;
    }
    state.CurrentSong = song;
    return true;
}

bool FMUSIC_StopSong(FMUSIC_MODULE* song)
{
    MixerState& state = State();
    if (!Registered(state.Songs, song))
        return false;
    if (state.CurrentSong == song) {
        Mix_HaltMusic();
        state.CurrentSong = nullptr;
    }
    return true;
}

bool FMUSIC_SetLooping(FMUSIC_MODULE* song, bool looping)
{
    if (!Registered(State().Songs, song))
        return false;
    song->Looping = looping;
    return true;
}

bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume)
{
    MixerState& state = State();
    if (!Registered(state.Songs, song))
        return false;
    song->Volume = ClampVolume(volume);
    if (state.CurrentSong == song)
        Mix_VolumeMusic(ToMixerVolume(song->Volume));
    return true;
}

int FMUSIC_GetMasterVolume(FMUSIC_MODULE* song)
{
    return Registered(State().Songs, song) ? song->Volume : 0;
}

bool FMUSIC_IsPlaying(FMUSIC_MODULE* song)
{
    MixerState& state = State();
    return Registered(state.Songs, song) && state.CurrentSong == song && Mix_PlayingMusic() != 0;
}

} // namespace vosk
