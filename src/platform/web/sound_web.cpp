// The sound device of the web build: the engines and handles of the sound seam, played by the
// page's Web Audio graph (sound_web.js, linked in front of the game's own script).
//
// What the game can ask back (a handle, the last echo and reverb settings) is answered here at
// once; the playing itself happens in the page, later: files are fetched when first asked for,
// and nothing sounds before the player's first key. A file that never arrives plays silence, so
// every operation answers as if it had played and the game cannot tell.
//
// As on the native device, the one music stream is a tracked sound with effects enabled: a new one
// replaces the one before it, whichever engine started it, and only it passes through the echo
// and reverb.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/locations/locations.h"
#include "platform/sound.h"
#include "platform/sound/volume.h"

namespace {

constexpr int MAX_ENGINES = 16;

// clang-format off
EM_JS(void, page_play, (int engine, int sound, const char* path, bool looped, bool stream), {
    SarnwickSound.play(engine, sound, UTF8ToString(path), looped, stream);
});
EM_JS(void, page_close, (), { SarnwickSound.close(); });
EM_JS(void, page_stop_engine, (int engine), { SarnwickSound.stopEngine(engine); });
EM_JS(void, page_engine_volume, (int engine, float volume), {
    SarnwickSound.engineVolume(engine, volume);
});
EM_JS(void, page_sound_volume, (int sound, float volume), {
    SarnwickSound.soundVolume(sound, volume);
});
EM_JS(void, page_echo, (int sound, bool on, float wet_dry_mix, float feedback,
                        float left_delay_ms, float right_delay_ms, int pan_delay), {
    SarnwickSound.echo(sound, on ? [wet_dry_mix, feedback, left_delay_ms, right_delay_ms,
                                    pan_delay] : null);
});
EM_JS(void, page_reverb, (int sound, bool on, float in_gain_db, float reverb_mix_db,
                          float reverb_time_ms, float high_freq_ratio), {
    SarnwickSound.reverb(sound, on ? [in_gain_db, reverb_mix_db, reverb_time_ms,
                                      high_freq_ratio] : null);
});
// clang-format on

int next_sound_number() {
    static int last = 0;
    return ++last;
}

// The handle of a music stream; its effect settings are kept here so that they read back at once.
class WebSound final : public Sound, public SoundEffectControl {
  public:
    int number() const { return number_; }

    void setVolume(float volume) override { page_sound_volume(number_, playable_volume(volume)); }
    SoundEffectControl* getSoundEffectControl() override { return this; }

    bool isEchoSoundEffectEnabled() override { return echo_; }
    bool enableEchoSoundEffect(float wet_dry_mix, float feedback, float left_delay_ms,
                               float right_delay_ms, int pan_delay) override {
        echo_ = true;
        page_echo(number_, true, wet_dry_mix, feedback, left_delay_ms, right_delay_ms, pan_delay);
        return true;
    }
    void disableEchoSoundEffect() override {
        echo_ = false;
        page_echo(number_, false, 0, 0, 0, 0, 0);
    }
    bool isWavesReverbSoundEffectEnabled() override { return reverb_; }
    bool enableWavesReverbSoundEffect(float in_gain_db, float reverb_mix_db, float reverb_time_ms,
                                      float high_freq_ratio) override {
        reverb_ = true;
        page_reverb(number_, true, in_gain_db, reverb_mix_db, reverb_time_ms, high_freq_ratio);
        return true;
    }
    void disableWavesReverbSoundEffect() override {
        reverb_ = false;
        page_reverb(number_, false, 0, 0, 0, 0);
    }

  private:
    int number_ = next_sound_number();
    bool echo_ = false;
    bool reverb_ = false;
};

// Every handle given out, valid for the run.
std::vector<std::unique_ptr<WebSound>>& handles() {
    static auto* kept = new std::vector<std::unique_ptr<WebSound>>;
    return *kept;
}

class WebEngine final : public SoundEngine {
  public:
    explicit WebEngine(int number) : number_(number) {}

    // As on the native device, only the music gets a handle and nothing starts paused.
    Sound* play2D(const char* file, bool playLooped, bool, bool track, int,
                  bool enableSoundEffects) override {
        if (file == nullptr) {
            return nullptr;
        }
        const std::string path = data_file_path(platform_locations(), file);
        const bool stream = track && enableSoundEffects;
        WebSound* handle = nullptr;
        if (stream) {
            handles().push_back(std::make_unique<WebSound>());
            handle = handles().back().get();
        }
        page_play(number_, handle != nullptr ? handle->number() : 0, path.c_str(), playLooped,
                  stream);
        return handle;
    }
    void stopAllSounds() override { page_stop_engine(number_); }
    void setSoundVolume(float volume) override {
        page_engine_volume(number_, playable_volume(volume));
    }

  private:
    int number_;
};

}  // namespace

SoundEngine* create_sound_device() {
    // The page outlives the run: the sound must end with the game.
    static const bool closes_at_exit = std::atexit(page_close) == 0;
    (void)closes_at_exit;
    static auto* engines = new std::vector<std::unique_ptr<WebEngine>>;
    if (engines->size() >= MAX_ENGINES) {
        return nullptr;
    }
    engines->push_back(std::make_unique<WebEngine>(static_cast<int>(engines->size())));
    return engines->back().get();
}
