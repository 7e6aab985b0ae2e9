#pragma once
// The game's sound files. Each track with the least it must give: its length, and the longest
// stretch it may play again unchanged (the title is heard most of the time; the others end in a
// section of their own, not a copy of the first).

#include "audio/music.h"

// The track volume the game plays at until the player changes it; effects play at full.
constexpr float DEFAULT_TRACK_VOLUME = 0.8f;

struct TrackLimits {
    const char* track;
    double least_seconds;
    double longest_repeat_seconds;
};

inline constexpr TrackLimits TRACKS[] = {{TRACK_TITLE, 240, 30},
                                         {TRACK_STORE, 120, 20},
                                         {TRACK_GARDENS, 120, 20},
                                         {TRACK_BATTLE, 120, 20}};

inline constexpr const char* EFFECTS[] = {
    SFX_EARTH,        SFX_LEAVES,       SFX_FOREST_LEAVES, SFX_CREAKY_DOOR,  SFX_WOOD,  SFX_CARPET,
    SFX_FOOTSTEPS_L2, SFX_FOOTSTEPS_L3, SFX_FOOTSTEPS_R3,  SFX_FOOTSTEPS_R4, SFX_LOCK,  SFX_MONEY,
    SFX_MONSTER_MISS, SFX_PLAYER_MISS,  SFX_BLOCK,         SFX_SWORD,        SFX_GRUNT, SFX_DROP};
