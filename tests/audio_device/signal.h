#pragma once
// Test signals and measures for the sound device: WAV files to play, and the device's output as
// captured by SDL's disk audio driver (interleaved stereo floats at 44.1 kHz).

#include <string>
#include <vector>

constexpr int CAPTURE_RATE = 44100;

// Writes mono 16-bit samples (-1..1) at 44.1 kHz as a WAV file.
void write_wav(const std::string& path, const std::vector<float>& samples);
// `seconds` of silence with a 10-sample click of `level` at `click_at` seconds.
std::vector<float> click_track(double seconds, double click_at, float level);
// `seconds` of a sine tone at `hz`.
std::vector<float> tone(double seconds, double hz, float level);

// Sends the device's output to a fresh file; call before the first play.
std::string capture_to_temp_file();
// Closes the device and reads the left channel of what it played.
std::vector<float> stop_and_read_capture(const std::string& path);

// The largest absolute sample in [from, to) (sample indices, clamped to the signal).
float peak(const std::vector<float>& signal, long from, long to);
// The root mean square in [from, to).
double rms(const std::vector<float>& signal, long from, long to);
// The amplitude of the component at `hz` in [from, to) (Goertzel).
double tone_level(const std::vector<float>& signal, long from, long to, double hz);
// The first index whose absolute value exceeds `threshold`, or -1.
long first_above(const std::vector<float>& signal, float threshold);
long at_seconds(double seconds);
