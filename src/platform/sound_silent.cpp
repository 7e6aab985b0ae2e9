// The silent sound backend: plays nothing, but gives tracked sounds a handle whose effect
// settings read back as set, so that the game behaves the same with or without a device.

#include <memory>
#include <vector>

#include "platform/sound.h"

namespace {

class SilentSound final : public Sound, public SoundEffectControl {
public:
    explicit SilentSound(bool effects) : effects_(effects) {}
    void setVolume(float) override {}
    SoundEffectControl* getSoundEffectControl() override { return effects_ ? this : nullptr; }
    bool isEchoSoundEffectEnabled() override { return echo_; }
    bool enableEchoSoundEffect(float, float, float, float, int) override { return echo_ = true; }
    void disableEchoSoundEffect() override { echo_ = false; }
    bool isWavesReverbSoundEffectEnabled() override { return reverb_; }
    bool enableWavesReverbSoundEffect(float, float, float, float) override {
        return reverb_ = true;
    }
    void disableWavesReverbSoundEffect() override { reverb_ = false; }

private:
    bool effects_;
    bool echo_ = false;
    bool reverb_ = false;
};

class SilentEngine final : public SoundEngine {
public:
    Sound* play2D(const char*, bool, bool, bool track, int, bool effects) override {
        if (!track) {
            return nullptr;
        }
        sounds_.push_back(std::make_unique<SilentSound>(effects));
        return sounds_.back().get();
    }
    void stopAllSounds() override {}
    void setSoundVolume(float) override {}

private:
    std::vector<std::unique_ptr<SilentSound>> sounds_;
};

}  // namespace

SoundEngine* create_sound_device() {
    static std::vector<std::unique_ptr<SilentEngine>> engines;
    engines.push_back(std::make_unique<SilentEngine>());
    return engines.back().get();
}
