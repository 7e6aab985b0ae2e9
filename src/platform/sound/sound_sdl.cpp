// The sound device: SDL2_mixer opens the device, decodes the files and mixes them.
//
// Each engine owns a group of mixer channels for its effects, so stopping or turning down one
// engine leaves the others alone. Effects are fire-and-forget: only the music gets a handle, and
// nothing starts paused (the game never asks for either). A tracked sound with effects enabled (the
// music shape) is streamed through the mixer's one music stream instead, so a track costs the same
// memory however long it is; a new streamed sound replaces the one before it, whichever engine
// started it.
//
// Echo and reverb must colour the music and never the effects, but the mixer adds the channels to
// the music before any hook sees the mix. So every effect channel carries a capture effect that
// moves its samples onto a side bus and leaves silence in their place; the post-mix hook then
// holds the music alone, runs the echo and reverb over it and adds the bus back, through a limiter
// that keeps the sum from ever clipping.
//
// Nothing the player switches may click, so the hook also applies the track's volume (the mixer's
// own music volume stays at full: it changes in steps, once a buffer), and every switch glides
// over a few milliseconds. A track is only ever cut once it has glided down to silence: the game
// thread asks for silence and waits, briefly, for the audio thread to reach it.
//
// The device is opened on the first play, not when the engines are created: the engines come
// into being during static initialisation. Without a device every operation still answers as if
// it had played (tracked sounds get handles whose settings read back), so the game cannot tell.
// SDL's log and ALSA's complaints go nowhere; the process's standard error is left as it is.
//
// The libraries are loaded, and the device opened, on a thread of their own that the first play
// starts: loading them with the program and probing the sound drivers took several times longer
// than the rest of the way to the title menu. A track started meanwhile gets its handle at once
// and begins to play as soon as the device is open; every other operation waits for the opening
// to end, so it acts on a settled device.

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/locations/locations.h"
#include "platform/sound.h"
#include "platform/sound/audio_device.h"
#include "platform/sound/audio_effects.h"
#include "platform/sound/sound_libraries.h"
#include "platform/sound/volume.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
constexpr int CHANNELS_PER_ENGINE = 8;
constexpr int MAX_ENGINES = 16;
constexpr int MAX_CHANNELS = MAX_ENGINES * CHANNELS_PER_ENGINE;
// How long a track change or a stop waits for the track to glide down: a few buffers' time, in
// case the device is slow to ask for the next one; a stalled device is not waited for longer.
constexpr auto SILENCE_WAIT = std::chrono::milliseconds(100);

void discard_log(void*, int, SDL_LogPriority, const char*) {}

// The functions of SDL2_mixer and SDL2 the device uses, found when the libraries are loaded.
struct SdlLibrary {
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
    decltype(&::SDL_LogSetOutputFunction) SDL_LogSetOutputFunction = nullptr;
    decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&::SDL_RWFromFile) SDL_RWFromFile = nullptr;
    decltype(&::SDL_TLSCleanup) SDL_TLSCleanup = nullptr;  // may be missing from older SDL
    decltype(&::Mix_Init) Mix_Init = nullptr;
    decltype(&::Mix_Quit) Mix_Quit = nullptr;
    decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice = nullptr;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
    decltype(&::Mix_GroupChannels) Mix_GroupChannels = nullptr;
    decltype(&::Mix_GroupAvailable) Mix_GroupAvailable = nullptr;
    decltype(&::Mix_GroupOldest) Mix_GroupOldest = nullptr;
    decltype(&::Mix_HaltGroup) Mix_HaltGroup = nullptr;
    decltype(&::Mix_SetPostMix) Mix_SetPostMix = nullptr;
    decltype(&::Mix_RegisterEffect) Mix_RegisterEffect = nullptr;
    decltype(&::Mix_UnregisterAllEffects) Mix_UnregisterAllEffects = nullptr;
    decltype(&::Mix_LoadMUS) Mix_LoadMUS = nullptr;
    decltype(&::Mix_FreeMusic) Mix_FreeMusic = nullptr;
    decltype(&::Mix_PlayMusic) Mix_PlayMusic = nullptr;
    decltype(&::Mix_HaltMusic) Mix_HaltMusic = nullptr;
    decltype(&::Mix_VolumeMusic) Mix_VolumeMusic = nullptr;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
};

SdlLibrary sdl;

template <typename Function>
bool find_function(SoundLibrary* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(find_library_function(library, name));
    return function != nullptr;
}

// Loads SDL2 and SDL2_mixer once; false when either or any function is missing.
bool load_sdl() {
    static const bool loaded = [] {
        SoundLibrary* base = load_sdl_library();
        SoundLibrary* mixer = base == nullptr ? nullptr : load_mixer_library();
        if (mixer == nullptr) {
            return false;
        }
        SdlLibrary& f = sdl;
        find_function(base, "SDL_TLSCleanup", f.SDL_TLSCleanup);
        return find_function(base, "SDL_InitSubSystem", f.SDL_InitSubSystem) &&
               find_function(base, "SDL_QuitSubSystem", f.SDL_QuitSubSystem) &&
               find_function(base, "SDL_LogSetOutputFunction", f.SDL_LogSetOutputFunction) &&
               find_function(base, "SDL_SetHint", f.SDL_SetHint) &&
               find_function(base, "SDL_RWFromFile", f.SDL_RWFromFile) &&
               find_function(mixer, "Mix_Init", f.Mix_Init) &&
               find_function(mixer, "Mix_Quit", f.Mix_Quit) &&
               find_function(mixer, "Mix_OpenAudioDevice", f.Mix_OpenAudioDevice) &&
               find_function(mixer, "Mix_CloseAudio", f.Mix_CloseAudio) &&
               find_function(mixer, "Mix_AllocateChannels", f.Mix_AllocateChannels) &&
               find_function(mixer, "Mix_GroupChannels", f.Mix_GroupChannels) &&
               find_function(mixer, "Mix_GroupAvailable", f.Mix_GroupAvailable) &&
               find_function(mixer, "Mix_GroupOldest", f.Mix_GroupOldest) &&
               find_function(mixer, "Mix_HaltGroup", f.Mix_HaltGroup) &&
               find_function(mixer, "Mix_SetPostMix", f.Mix_SetPostMix) &&
               find_function(mixer, "Mix_RegisterEffect", f.Mix_RegisterEffect) &&
               find_function(mixer, "Mix_UnregisterAllEffects", f.Mix_UnregisterAllEffects) &&
               find_function(mixer, "Mix_LoadMUS", f.Mix_LoadMUS) &&
               find_function(mixer, "Mix_FreeMusic", f.Mix_FreeMusic) &&
               find_function(mixer, "Mix_PlayMusic", f.Mix_PlayMusic) &&
               find_function(mixer, "Mix_HaltMusic", f.Mix_HaltMusic) &&
               find_function(mixer, "Mix_VolumeMusic", f.Mix_VolumeMusic) &&
               find_function(mixer, "Mix_LoadWAV_RW", f.Mix_LoadWAV_RW) &&
               find_function(mixer, "Mix_FreeChunk", f.Mix_FreeChunk) &&
               find_function(mixer, "Mix_PlayChannelTimed", f.Mix_PlayChannelTimed) &&
               find_function(mixer, "Mix_HaltChannel", f.Mix_HaltChannel);
    }();
    return loaded;
}

class SdlEngine;

// The handle of a streamed track. The audio thread reads its settings, so they are atomics.
class StreamSound final : public Sound, public SoundEffectControl {
  public:
    explicit StreamSound(SdlEngine* owner) : owner_(owner) {}

    void setVolume(float volume) override;
    SoundEffectControl* getSoundEffectControl() override { return this; }

    bool isEchoSoundEffectEnabled() override { return echo_on.load(); }
    bool enableEchoSoundEffect(float wet_dry_mix, float feedback, float left_delay_ms,
                               float right_delay_ms, int pan_delay) override {
        echo_params[0].store(wet_dry_mix);
        echo_params[1].store(feedback);
        echo_params[2].store(left_delay_ms);
        echo_params[3].store(right_delay_ms);
        echo_params[4].store(static_cast<float>(pan_delay));
        echo_on.store(true);
        return true;
    }
    void disableEchoSoundEffect() override { echo_on.store(false); }
    bool isWavesReverbSoundEffectEnabled() override { return reverb_on.load(); }
    bool enableWavesReverbSoundEffect(float in_gain_db, float reverb_mix_db, float reverb_time_ms,
                                      float high_freq_ratio) override {
        reverb_params[0].store(in_gain_db);
        reverb_params[1].store(reverb_mix_db);
        reverb_params[2].store(reverb_time_ms);
        reverb_params[3].store(high_freq_ratio);
        reverb_on.store(true);
        return true;
    }
    void disableWavesReverbSoundEffect() override { reverb_on.store(false); }

    SdlEngine* owner() const { return owner_; }
    float volume() const { return volume_; }

    std::atomic<bool> echo_on{false};
    std::atomic<bool> reverb_on{false};
    std::atomic<float> echo_params[5] = {0, 0, 0, 0, 0};
    std::atomic<float> reverb_params[4] = {0, 0, 0, 0};

  private:
    SdlEngine* owner_;
    float volume_ = 1;
};

enum class DeviceState { UNOPENED, OPENING, OPEN, FAILED };

// A track asked for while the device was still opening: started once it is open.
struct PendingTrack {
    StreamSound* handle = nullptr;
    std::string file;
    bool looped = false;
};

// Everything the engines share. Created once and never destroyed, so that the audio thread can
// still read it while the program ends.
struct Mixer {
    // Changed by the opening thread while it runs, by the game thread otherwise.
    std::atomic<DeviceState> state{DeviceState::UNOPENED};
    std::thread opener;
    // Held while the opening thread starts the pending track, and by whatever the game does
    // meanwhile without waiting for the opening (a track's handle).
    std::mutex lock;
    PendingTrack pending;
    int engine_count = 0;
    std::map<std::string, Mix_Chunk*> chunks;  // null for files that could not be loaded
    Mix_Music* music = nullptr;
    // Every handle given out, valid for the run.
    std::vector<std::unique_ptr<StreamSound>> stream_handles;

    // Shared with the audio thread.
    std::atomic<StreamSound*> current_stream{nullptr};
    std::atomic<float> engine_gain[MAX_ENGINES] = {};
    std::atomic<float> music_gain{1};
    // The game thread sets `music_muted` and counts a request in `mute_serial`; the audio thread
    // copies the count it saw into `silent_serial` once the track has glided down to nothing.
    std::atomic<bool> music_muted{false};
    std::atomic<unsigned> mute_serial{0};
    std::atomic<unsigned> silent_serial{0};

    // Game thread only.
    float group_master[MAX_ENGINES] = {};

    // Audio thread only.
    std::vector<float> bus;
    int bus_offset[MAX_CHANNELS] = {};
    StreamSound* effects_track = nullptr;
    TrackEffects effects{SAMPLE_RATE};
    OutputMix output{SAMPLE_RATE};
};

Mixer& mixer() {
    static Mixer* shared = new Mixer;
    return *shared;
}

class SdlEngine final : public SoundEngine {
  public:
    explicit SdlEngine(int group) : group_(group) {
        mixer().group_master[group] = 1;
        mixer().engine_gain[group].store(1);
    }

    Sound* play2D(const char* file, bool playLooped, bool startPaused, bool track, int streamMode,
                  bool enableSoundEffects) override;
    void stopAllSounds() override;
    void setSoundVolume(float volume) override;

    float master() const { return mixer().group_master[group_]; }

  private:
    Sound* play_stream(const char* file, bool looped);
    void play_channel(const char* file, bool looped);

    int group_;
};

void apply_music_volume() {
    StreamSound* stream = mixer().current_stream.load();
    if (stream != nullptr) {
        mixer().music_gain.store(stream->owner()->master() * stream->volume());
    }
}

void StreamSound::setVolume(float volume) {
    std::lock_guard<std::mutex> guard(mixer().lock);
    volume_ = playable_volume(volume);
    if (mixer().current_stream.load() == this) {
        apply_music_volume();
    }
}

// Runs on the audio thread for every stretch of an effect channel about to be mixed: moves it
// onto the bus (at the channel's gain) and leaves silence for the mixer to add.
void capture_channel(int channel, void* stream, int length, void* data) {
    auto& m = *static_cast<Mixer*>(data);
    if (channel < 0 || channel >= MAX_CHANNELS) {
        return;
    }
    auto* samples = static_cast<float*>(stream);
    const int count = length / static_cast<int>(sizeof(float));
    const int offset = m.bus_offset[channel];
    const int room = static_cast<int>(m.bus.size()) - offset;
    const float gain = m.engine_gain[channel / CHANNELS_PER_ENGINE].load(std::memory_order_relaxed);
    for (int i = 0; i < count && i < room; ++i) {
        m.bus[offset + i] += gain * samples[i];
    }
    std::memset(stream, 0, static_cast<size_t>(length));
    m.bus_offset[channel] = offset + count;
}

void run_track_effects(Mixer& m, float* frames, int frame_count) {
    const unsigned request = m.mute_serial.load(std::memory_order_acquire);
    StreamSound* track = m.current_stream.load(std::memory_order_acquire);
    if (track == nullptr) {
        std::memset(frames, 0, static_cast<size_t>(frame_count * OUTPUT_CHANNELS) * sizeof(float));
        m.effects_track = nullptr;
        m.silent_serial.store(request, std::memory_order_release);
        return;
    }
    const float gain = m.music_muted.load() ? 0.0f : m.music_gain.load(std::memory_order_relaxed);
    const bool echo = track->echo_on.load(std::memory_order_acquire);
    const bool reverb = track->reverb_on.load(std::memory_order_acquire);
    if (track != m.effects_track) {
        m.effects_track = track;
        m.effects.restart(echo, reverb, gain);
    }
    m.effects.set_gain(gain);
    float echo_params[5];
    for (int i = 0; i < 5; ++i) {
        echo_params[i] = track->echo_params[i].load(std::memory_order_relaxed);
    }
    m.effects.set_echo(echo, echo_params);
    float reverb_params[4];
    for (int i = 0; i < 4; ++i) {
        reverb_params[i] = track->reverb_params[i].load(std::memory_order_relaxed);
    }
    m.effects.set_reverb(reverb, reverb_params);
    m.effects.process(frames, frame_count);
    if (m.effects.silent()) {
        m.silent_serial.store(request, std::memory_order_release);
    }
}

// Brings the playing track down to silence before it is cut (game thread, device open).
void glide_music_out(Mixer& m) {
    if (m.current_stream.load() == nullptr) {
        return;
    }
    m.music_muted.store(true);
    const unsigned request = m.mute_serial.fetch_add(1) + 1;
    const auto give_up = std::chrono::steady_clock::now() + SILENCE_WAIT;
    while (m.silent_serial.load(std::memory_order_acquire) != request &&
           std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs on the audio thread after the mixer: the stream holds the music alone.
void post_mix(void* data, Uint8* stream, int length) {
    auto& m = *static_cast<Mixer*>(data);
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float)) / OUTPUT_CHANNELS;
    run_track_effects(m, samples, frames);
    const int bus_frames = static_cast<int>(m.bus.size()) / OUTPUT_CHANNELS;
    const int with_bus = frames < bus_frames ? frames : bus_frames;
    m.output.process(samples, m.bus.data(), with_bus);
    m.output.process(samples + OUTPUT_CHANNELS * with_bus, nullptr, frames - with_bus);
    std::fill(m.bus.begin(), m.bus.begin() + OUTPUT_CHANNELS * with_bus, 0.0f);
    std::memset(m.bus_offset, 0, sizeof m.bus_offset);
}

// Waits for an opening under way (game thread only); afterwards the state is settled.
void finish_opening(Mixer& m) {
    if (m.opener.joinable()) {
        m.opener.join();
    }
}

void close_device() {
    Mixer& m = mixer();
    finish_opening(m);
    if (m.state != DeviceState::OPEN) {
        m.state = DeviceState::UNOPENED;
        return;
    }
    sdl.Mix_HaltMusic();
    sdl.Mix_HaltChannel(-1);
    sdl.Mix_SetPostMix(nullptr, nullptr);
    m.current_stream.store(nullptr);
    if (m.music != nullptr) {
        sdl.Mix_FreeMusic(m.music);
        m.music = nullptr;
    }
    for (auto& [file, chunk] : m.chunks) {
        if (chunk != nullptr) {
            sdl.Mix_FreeChunk(chunk);
        }
    }
    m.chunks.clear();
    sdl.Mix_CloseAudio();
    sdl.Mix_Quit();
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.state = DeviceState::UNOPENED;
}

bool open_device(Mixer& m) {
    sdl.SDL_LogSetOutputFunction(discard_log, nullptr);
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Sarnwick");
    quiet_library_messages();
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    sdl.Mix_Init(MIX_INIT_MP3);
    if (sdl.Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_F32SYS, OUTPUT_CHANNELS, BUFFER_FRAMES, nullptr,
                                0) != 0) {
        sdl.Mix_Quit();
        sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl.Mix_VolumeMusic(MIX_MAX_VOLUME);
    sdl.Mix_AllocateChannels(MAX_CHANNELS);
    for (int group = 0; group < MAX_ENGINES; ++group) {
        sdl.Mix_GroupChannels(group * CHANNELS_PER_ENGINE, (group + 1) * CHANNELS_PER_ENGINE - 1,
                              group);
    }
    // Room for a few buffers, in case the driver asks for more than it said.
    m.bus.assign(static_cast<size_t>(8 * BUFFER_FRAMES * OUTPUT_CHANNELS), 0.0f);
    // Nothing of an earlier opening is heard in this one: the limiter's look-ahead starts empty
    // and the first track starts its chain afresh. The audio thread reads these only once the
    // hook below is set.
    m.output = OutputMix(SAMPLE_RATE);
    m.effects_track = nullptr;
    sdl.Mix_SetPostMix(post_mix, &m);
    return true;
}

// Loads the track and makes it the one music stream, playing into `handle`; false when the file
// cannot be decoded. The device is open.
bool start_stream(Mixer& m, StreamSound* handle, const char* file, bool looped) {
    Mix_Music* music = sdl.Mix_LoadMUS(file);
    if (music == nullptr) {
        return false;
    }
    glide_music_out(m);
    sdl.Mix_HaltMusic();
    if (m.music != nullptr) {
        sdl.Mix_FreeMusic(m.music);
    }
    m.music = music;
    // Until the new handle is current the hook keeps the track silent, so it glides in from its
    // very first sample.
    const bool playing = sdl.Mix_PlayMusic(music, looped ? -1 : 1) == 0;
    m.current_stream.store(playing ? handle : nullptr, std::memory_order_release);
    apply_music_volume();
    m.music_muted.store(false);
    return true;
}

// Starts opening the device on its own thread, once per closing.
void start_opening(Mixer& m) {
    if (m.state != DeviceState::UNOPENED) {
        return;
    }
    static const bool closes_at_exit = std::atexit(close_device) == 0;
    (void)closes_at_exit;
    m.state = DeviceState::OPENING;
    m.opener = start_library_thread([&m] {
        const bool opened = load_sdl() && open_device(m);
        std::lock_guard<std::mutex> guard(m.lock);
        m.state = opened ? DeviceState::OPEN : DeviceState::FAILED;
        if (opened && m.pending.handle != nullptr) {
            start_stream(m, m.pending.handle, m.pending.file.c_str(), m.pending.looped);
        }
        m.pending = PendingTrack{};
        // What SDL keeps for this thread (its error text) goes with the thread.
        if (sdl.SDL_TLSCleanup != nullptr) {
            sdl.SDL_TLSCleanup();
        }
    });
}

// Opens the device if need be and waits until it is open or has failed.
bool device_ready() {
    Mixer& m = mixer();
    start_opening(m);
    finish_opening(m);
    return m.state == DeviceState::OPEN;
}

StreamSound* keep_stream(SdlEngine* owner) {
    auto& handles = mixer().stream_handles;
    handles.push_back(std::make_unique<StreamSound>(owner));
    return handles.back().get();
}

Sound* SdlEngine::play2D(const char* file, bool playLooped, bool, bool track, int,
                         bool enableSoundEffects) {
    if (file == nullptr) {
        return nullptr;
    }
    const std::string path = data_file_path(platform_locations(), file);
    if (track && enableSoundEffects) {
        return play_stream(path.c_str(), playLooped);
    }
    play_channel(path.c_str(), playLooped);
    return nullptr;
}

Sound* SdlEngine::play_stream(const char* file, bool looped) {
    Mixer& m = mixer();
    start_opening(m);
    {
        std::lock_guard<std::mutex> guard(m.lock);
        if (m.state == DeviceState::OPENING) {
            if (!sound_file_readable(file)) {
                return nullptr;
            }
            StreamSound* handle = keep_stream(this);
            m.pending = PendingTrack{handle, file, looped};
            return handle;
        }
    }
    if (!device_ready()) {
        return sound_file_readable(file) ? keep_stream(this) : nullptr;
    }
    StreamSound* handle = keep_stream(this);
    if (!start_stream(m, handle, file, looped)) {
        return nullptr;  // the handle stays unused
    }
    return handle;
}

void SdlEngine::play_channel(const char* file, bool looped) {
    Mixer& m = mixer();
    if (!device_ready()) {
        return;
    }
    auto found = m.chunks.find(file);
    if (found == m.chunks.end()) {
        found = m.chunks.emplace(file, sdl.Mix_LoadWAV_RW(sdl.SDL_RWFromFile(file, "rb"), 1)).first;
    }
    Mix_Chunk* chunk = found->second;
    if (chunk == nullptr) {
        return;
    }
    int channel = sdl.Mix_GroupAvailable(group_);
    if (channel < 0) {
        channel = sdl.Mix_GroupOldest(group_);
        if (channel < 0) {
            return;
        }
        sdl.Mix_HaltChannel(channel);
    }
    // Registered while the channel is idle, so no stretch of it is ever mixed uncaptured.
    sdl.Mix_UnregisterAllEffects(channel);
    sdl.Mix_RegisterEffect(channel, capture_channel, nullptr, &m);
    if (sdl.Mix_PlayChannelTimed(channel, chunk, looped ? -1 : 0, -1) < 0) {
        sdl.Mix_UnregisterAllEffects(channel);
    }
}

void SdlEngine::stopAllSounds() {
    Mixer& m = mixer();
    finish_opening(m);
    if (m.state != DeviceState::OPEN) {
        return;
    }
    sdl.Mix_HaltGroup(group_);
    StreamSound* stream = m.current_stream.load();
    if (stream != nullptr && stream->owner() == this) {
        glide_music_out(m);
        sdl.Mix_HaltMusic();
        m.current_stream.store(nullptr, std::memory_order_release);
        m.music_muted.store(false);
        if (m.music != nullptr) {
            sdl.Mix_FreeMusic(m.music);
            m.music = nullptr;
        }
    }
}

void SdlEngine::setSoundVolume(float volume) {
    Mixer& m = mixer();
    finish_opening(m);
    m.group_master[group_] = playable_volume(volume);
    m.engine_gain[group_].store(master());
    StreamSound* stream = m.current_stream.load();
    if (stream != nullptr && stream->owner() == this) {
        apply_music_volume();
    }
}

}  // namespace

SoundEngine* create_sound_device() {
    Mixer& m = mixer();
    if (m.engine_count >= MAX_ENGINES) {
        return nullptr;
    }
    static std::vector<std::unique_ptr<SdlEngine>>* engines =
        new std::vector<std::unique_ptr<SdlEngine>>;
    engines->push_back(std::make_unique<SdlEngine>(m.engine_count++));
    return engines->back().get();
}

void shut_down_sound_device() {
    close_device();
}
