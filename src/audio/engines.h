#pragma once
// The five sound engines and the current track.

#include "platform/sound.h"

// Run-wide engines, created at program start in this order; null when one could not be created.
extern SoundEngine* music_engine;
extern SoundEngine* world_sfx_engine;
extern SoundEngine* spare_engine;
extern SoundEngine* monster_sfx_engine;
extern SoundEngine* player_sfx_engine;

// Run-wide: the current track's handle, or null; replaced at every track change.
extern Sound* music_sound;
// Run-wide: the effect control the echo and reverb options act on, as last taken.
extern SoundEffectControl* music_effects;
// Run-wide: the volume of every area track, a fraction; 0.8 at program start.
extern double music_volume;
// Run-wide: the percentage shown and typed in the volume option.
extern double volume_percent;
// Saved: the store or gardens track plays in place of the title track.
extern bool special_music;

// Puts the globals above back to their program-start values.
void reset_audio_globals();

// Fire-and-forget effect on an engine (skipped when the engine is missing).
void play_effect(SoundEngine* engine, const char* file);
// A looped, tracked track with effects enabled on music_engine; returns its handle or null.
Sound* start_track(const char* file);
// Sets an engine's master volume (skipped when the engine is missing).
void set_engine_volume(SoundEngine* engine, float volume);
// Stops every sound of an engine (skipped when the engine is missing).
void stop_engine(SoundEngine* engine);
// Takes the current track's effect control into music_effects (skipped without a track).
void take_music_effects();
