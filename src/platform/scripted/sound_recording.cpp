/*
 * Logs engine and sound operations in one shared list, in the order they happen across all
 * engines. An engine's play2D creates the sound handles, and each handle logs under its engine's
 * number and its own file. Engines and handles are owned by static vectors here, so callers hold
 * plain pointers and must not delete them. Handles end at release_sound_handles or
 * reset_sound_recording, while engines stay until the program ends.
 */
#include "platform/scripted/sound_recording.h"

#include <memory>
#include <set>

#include "platform/sound.h"

namespace {

struct Log {
    std::vector<SoundCall> calls;
    std::set<std::string> failing;
    int engines = 0;
};

Log& log() {
    static Log l;
    return l;
}

void record(int engine, std::string op, std::string file, std::vector<float> values = {}) {
    SoundCall call;
    call.engine = engine;
    call.op = std::move(op);
    call.file = std::move(file);
    call.values = std::move(values);
    log().calls.push_back(std::move(call));
}

// One object is both the sound and its effect control, so a control pointer ends together with its
// handle. The two flags only mirror the last enable or disable call, and asking for them is not
// logged.
class RecordedSound final : public Sound, public SoundEffectControl {
  public:
    RecordedSound(int engine, std::string file, bool effects)
        : engine_(engine), file_(std::move(file)), effects_(effects) {}

    void setVolume(float volume) override { record(engine_, "setVolume", file_, {volume}); }
    SoundEffectControl* getSoundEffectControl() override { return effects_ ? this : nullptr; }

    bool isEchoSoundEffectEnabled() override { return echo_; }
    bool enableEchoSoundEffect(float wet, float feedback, float left, float right,
                               int pan) override {
        echo_ = true;
        // The pan delay is converted because the log keeps all parameters as floats; it is the
        // fifth value.
        record(engine_, "enableEcho", file_, {wet, feedback, left, right, static_cast<float>(pan)});
        return true;
    }
    void disableEchoSoundEffect() override {
        echo_ = false;
        record(engine_, "disableEcho", file_);
    }
    bool isWavesReverbSoundEffectEnabled() override { return reverb_; }
    bool enableWavesReverbSoundEffect(float gain, float mix, float time, float ratio) override {
        reverb_ = true;
        record(engine_, "enableReverb", file_, {gain, mix, time, ratio});
        return true;
    }
    void disableWavesReverbSoundEffect() override {
        reverb_ = false;
        record(engine_, "disableReverb", file_);
    }

  private:
    int engine_;
    std::string file_;
    bool effects_;
    bool echo_ = false;
    bool reverb_ = false;
};

// Every engine's handles, in the order given.
std::vector<std::unique_ptr<RecordedSound>>& handles() {
    static std::vector<std::unique_ptr<RecordedSound>> given;
    return given;
}

class RecordingEngine final : public SoundEngine {
  public:
    explicit RecordingEngine(int number) : number_(number) {}

    Sound* play2D(const char* file, bool looped, bool paused, bool track, int stream_mode,
                  bool effects) override {
        SoundCall call;
        call.engine = number_;
        call.op = "play2D";
        call.file = file;
        call.looped = looped;
        call.paused = paused;
        call.track = track;
        call.stream_mode = stream_mode;
        call.effects = effects;
        // Logged before the outcome is decided, so untracked sounds and files marked as failing
        // appear in the log as well.
        log().calls.push_back(call);
        if (!track || log().failing.count(file) != 0) {
            return nullptr;
        }
        // Each handle is allocated on its own, so pointers already given out stay valid when the
        // vector grows.
        handles().push_back(std::make_unique<RecordedSound>(number_, file, effects));
        return handles().back().get();
    }
    void stopAllSounds() override { record(number_, "stopAllSounds", ""); }
    void setSoundVolume(float volume) override { record(number_, "setSoundVolume", "", {volume}); }

  private:
    int number_;
};

}  // namespace

SoundEngine* create_sound_device() {
    static std::vector<std::unique_ptr<RecordingEngine>> engines;
    // The number comes from the log, so the first engine after a reset is 0 again. Engines made
    // earlier stay alive and keep the number they were given.
    engines.push_back(std::make_unique<RecordingEngine>(log().engines++));
    return engines.back().get();
}

const std::vector<SoundCall>& sound_calls() {
    return log().calls;
}
void clear_sound_calls() {
    // Failing files and the engine numbering are kept; only reset_sound_recording drops those.
    log().calls.clear();
}
void release_sound_handles() {
    handles().clear();
}
void reset_sound_recording() {
    // Destroying a handle logs nothing, and pointers to it must not be used afterwards.
    handles().clear();
    log() = Log{};
}
void fail_sound_file(const std::string& file) {
    log().failing.insert(file);
}

// Lists every attempt, repeats and files that gave no handle included.
std::vector<std::string> files_played(int engine) {
    std::vector<std::string> files;
    for (const auto& c : log().calls) {
        if (c.engine == engine && c.op == "play2D") {
            files.push_back(c.file);
        }
    }
    return files;
}
