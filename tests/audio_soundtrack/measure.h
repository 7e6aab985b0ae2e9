#pragma once
// Measures of the game's sound files, for the soundtrack generator's own check of what it made:
// loudness as ITU-R BS.1770 defines it (libebur128) and how long a passage of a track comes back
// unchanged.

#include <string>
#include <vector>

// The folder under test: the first argument of the program, or the repository's lib/.
extern std::string sound_folder;
std::string in_folder(const std::string& game_path);

// The loudness the generator brings every track to, in LUFS: the effects are levelled against it
// at the default track volume.
constexpr double MUSIC_LUFS = -16.5;

// Integrated (gated) loudness of a stereo signal in LUFS.
double integrated_loudness(const std::vector<float>& left, const std::vector<float>& right,
                           int rate);
// Integrated (gated) loudness in LUFS of one side alone, K-weighted like the pair.
double side_loudness(const std::vector<float>& side, int rate);
// How far the level jumps where the loop comes round: the track's end played into its start, the
// largest change in LU between two short-term (3 s) loudness readings a second apart, taken every
// 100 ms, of which at least one spans the loop point.
double loop_level_change(const std::vector<float>& left, const std::vector<float>& right, int rate);
// The loudness in LUFS of a mono effect as the game plays it (on both speakers), over its
// sounding part: from the first to the last sample within 30 dB of its peak.
double effect_loudness(const std::vector<float>& mono, int rate);

// The longest stretch, in seconds, that the track plays again later as it sounded the first time
// (its spectrum frame by frame, at any distance of at least a second).
double longest_repeat(const std::vector<float>& left, const std::vector<float>& right, int rate);
