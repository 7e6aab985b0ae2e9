#pragma once
// Where the web build finds a sound file: the game names its files by paths relative to its
// working folder ("../lib/zan.mp3", "..//lib//sword.wav"); on the page every sound lies in one
// sound folder, so only the last part of the name picks the file.

#include <string>

// The file's name inside the sound folder, or "" when the path names no file (empty, ending in a
// separator, or "." or ".."). Both '/' and '\\' separate folders.
std::string sound_file_name(const char* path);
