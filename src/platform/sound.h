#pragma once
// The sound seam: engines that play files, the handles of tracked sounds and their effect
// control. These are the only interfaces of the game with virtual operations. One backend
// defines create_sound_device (the real device, a silent one, or a recording one for tests).
// Every operation is safe to call at any time; a backend that cannot play stays silent.

class SoundEffectControl {
  public:
    // Reports the last echo setting made on this sound.
    virtual bool isEchoSoundEffectEnabled() = 0;
    // Echo: wet/dry mix and feedback in percent, delays in ms, pan delay 0 or 1.
    virtual bool enableEchoSoundEffect(float wet_dry_mix, float feedback, float left_delay_ms,
                                       float right_delay_ms, int pan_delay) = 0;
    virtual void disableEchoSoundEffect() = 0;
    // Reports the last reverb setting made on this sound.
    virtual bool isWavesReverbSoundEffectEnabled() = 0;
    // Reverb: input gain and reverb mix in dB, reverb time in ms, high-frequency time ratio.
    virtual bool enableWavesReverbSoundEffect(float in_gain_db, float reverb_mix_db,
                                              float reverb_time_ms, float high_freq_rt_ratio) = 0;
    virtual void disableWavesReverbSoundEffect() = 0;

  protected:
    ~SoundEffectControl() = default;
};

class Sound {
  public:
    // Volume as a fraction, 1.0 full; below 0 is silence, above 1 plays at full volume.
    virtual void setVolume(float volume) = 0;
    // The effect control of a sound started with effects enabled; null otherwise.
    virtual SoundEffectControl* getSoundEffectControl() = 0;

  protected:
    ~Sound() = default;
};

// Stream mode of play2D: 0 lets the engine choose between streaming and loading whole.
constexpr int STREAM_MODE_AUTO_DETECT = 0;

class SoundEngine {
  public:
    // Starts a file. A tracked sound with effects enabled is the music: it returns its handle when
    // the file could be started (valid for the whole run), null otherwise. Every other sound is
    // fire-and-forget and returns null. `startPaused` is not supported: sounds start at once. A
    // looped sound plays until stopAllSounds.
    virtual Sound* play2D(const char* file, bool playLooped, bool startPaused, bool track,
                          int streamMode, bool enableSoundEffects) = 0;
    // Stops every sound of this engine only.
    virtual void stopAllSounds() = 0;
    // This engine's master volume, 1.0 full.
    virtual void setSoundVolume(float volume) = 0;

  protected:
    ~SoundEngine() = default;
};

// Creates one independent engine; null when none can be created. Engines live for the whole run.
SoundEngine* create_sound_device();
