/*
 * Holds the run-wide engines and music state, and wraps the calls on them so that a missing engine
 * or track is skipped, not dereferenced. A caller stores what start_track returns in music_sound
 * before take_music_effects can read an effect control from it.
 */
#include "audio/engines.h"

// Objects in one source file are initialised in the order they are defined, so moving a line
// changes which device is created first.
SoundEngine* music_engine = create_sound_device();
SoundEngine* world_sfx_engine = create_sound_device();
SoundEngine* spare_engine = create_sound_device();
SoundEngine* monster_sfx_engine = create_sound_device();
SoundEngine* player_sfx_engine = create_sound_device();

Sound* music_sound = nullptr;
SoundEffectControl* music_effects = nullptr;
double music_volume = 0.8;
double volume_percent = 0;
bool special_music = false;

void play_effect(SoundEngine* engine, const char* file) {
    if (engine != nullptr) {
        // The result is dropped, so a caller has no handle on a single effect; stop_engine
        // silences the whole engine.
        engine->play2D(file, false, false, false, STREAM_MODE_AUTO_DETECT, false);
    }
}

Sound* start_track(const char* file) {
    if (music_engine == nullptr) {
        return nullptr;
    }
    return music_engine->play2D(file, true, false, true, STREAM_MODE_AUTO_DETECT, true);
}

void set_engine_volume(SoundEngine* engine, float volume) {
    if (engine != nullptr) {
        engine->setSoundVolume(volume);
    }
}

void stop_engine(SoundEngine* engine) {
    if (engine != nullptr) {
        engine->stopAllSounds();
    }
}

void take_music_effects() {
    if (music_sound != nullptr) {
        music_effects = music_sound->getSoundEffectControl();
    }
}
