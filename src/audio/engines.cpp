/*
 * Holds the sound engines and track settings that the music and battle code share, behind small
 * wrappers that do nothing when their engine or track is null. The music code stores the handle
 * from start_track in music_sound itself; take_music_effects reads that handle, so it has to run
 * after the track has started.
 */
#include "audio/engines.h"

#include <array>

// Definitions in one file are initialised from top to bottom, so these five must stay above
// engines_at_start; with the array first, it would copy null pointers.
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

namespace {

// The devices made at program start, in the order above, which a return to the start hands back.
const std::array<SoundEngine*, 5> engines_at_start = {music_engine, world_sfx_engine, spare_engine,
                                                      monster_sfx_engine, player_sfx_engine};

}  // namespace

void reset_audio_globals() {
    music_engine = engines_at_start[0];
    world_sfx_engine = engines_at_start[1];
    spare_engine = engines_at_start[2];
    monster_sfx_engine = engines_at_start[3];
    player_sfx_engine = engines_at_start[4];
    music_sound = nullptr;
    music_effects = nullptr;
    music_volume = 0.8;
    volume_percent = 0;
    special_music = false;
}

void play_effect(SoundEngine* engine, const char* file) {
    if (engine != nullptr) {
        engine->play2D(file, false, false, false, STREAM_MODE_AUTO_DETECT, false);
    }
}

// Null comes back for a missing engine as well as when play2D gives no handle, so test the result
// before using it.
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
