#pragma once
// Control of the recording sound backend that tests link: every engine and sound operation is
// appended to a log instead of being played. Engines are numbered in creation order.

#include <string>
#include <vector>

struct SoundCall {
    int engine;        // creation order: 0 music, 1 world effects, 2 spare, 3 monster, 4 player
    std::string op;    // "play2D", "stopAllSounds", "setSoundVolume", "setVolume",
                       // "enableEcho", "disableEcho", "enableReverb", "disableReverb"
    std::string file;  // play2D: the file; sound operations: the file of the sound
    bool looped = false, paused = false, track = false, effects = false;
    int stream_mode = 0;
    std::vector<float> values;  // volumes and effect parameters
};

const std::vector<SoundCall>& sound_calls();
void clear_sound_calls();
// Ends the life of every handle given out so far (they otherwise last for the whole run), for a
// run of many short games (the fuzzer's loads) that would else hold one per track started. Only
// for a caller that has let go of them all: the game's music_sound and music_effects included.
void release_sound_handles();
// From now on, play2D of this file gives no handle (as for a file that cannot be played).
void fail_sound_file(const std::string& file);
// Back to the state at program start: no calls logged, no failing files, engines numbered from 0
// again and every handle given out ended (the same care as release_sound_handles).
void reset_sound_recording();
// The files played on one engine, in order.
std::vector<std::string> files_played(int engine);
