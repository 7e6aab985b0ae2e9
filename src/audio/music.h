#pragma once
// Which track plays when, the sound files of the game, and the three sound options.

// Music, always looped, tracked and with effects enabled.
constexpr const char* TRACK_TITLE = "../lib/zan.mp3";
constexpr const char* TRACK_STORE = "../lib/spira.mp3";
constexpr const char* TRACK_GARDENS = "../lib/Makambo.mp3";
constexpr const char* TRACK_BATTLE = "../lib/Vampire Killer.mp3";

// Effects, fire-and-forget.
constexpr const char* SFX_EARTH = "..//lib//Earth slow.wav";
constexpr const char* SFX_LEAVES = "..//lib//Leaves slow.wav";
constexpr const char* SFX_FOREST_LEAVES = "..//lib//FrstLvs.wav";
constexpr const char* SFX_CREAKY_DOOR = "..//lib//Creaky slow.wav";
constexpr const char* SFX_WOOD = "..//lib//Wood 1 slow.wav";
constexpr const char* SFX_CARPET = "..//lib//Carpet slow.wav";
constexpr const char* SFX_FOOTSTEPS_L2 = "..//lib//Footsteps L2.wav";
constexpr const char* SFX_FOOTSTEPS_L3 = "..//lib//Footsteps L3.wav";
constexpr const char* SFX_FOOTSTEPS_R3 = "..//lib//Footsteps R3.wav";
constexpr const char* SFX_FOOTSTEPS_R4 = "..//lib//Footsteps R4.wav";
constexpr const char* SFX_LOCK = "..//lib//lock.wav";
constexpr const char* SFX_MONEY = "..//lib//money-spent.wav";
constexpr const char* SFX_MONSTER_MISS = "..//lib//miss2.wav";
constexpr const char* SFX_PLAYER_MISS = "..//lib//miss1.wav";
constexpr const char* SFX_BLOCK = "..//lib//block.wav";
constexpr const char* SFX_SWORD = "..//lib//sword.wav";
constexpr const char* SFX_GRUNT = "..//lib//Grunts Male.wav";
constexpr const char* SFX_DROP = "..//lib//drop.wav";

// Stops the music engine and starts a track at music_volume.
void play_music(const char* file);

// The title track at start-up: no stop before it; its effect control is taken at once.
void start_title_track();

// The battle track: engine volume 1.0, track volume a fixed 0.8.
void start_battle_music();

// The title track after a defeat: no volume applied.
void play_title_after_defeat();

// Once per main-loop pass: the store and gardens tracks in and out.
void update_area_music();

// After a victory, a flight or a load: the area's own track.
void restore_area_music();

// The sound options.
// Carries out the sound option that a key of either sound menu names ("1" echo, "2" reverb,
// "3" volume); any other key does nothing.
void run_sound_option(int key);
void toggle_echo();
void toggle_reverb();
void set_music_volume();
