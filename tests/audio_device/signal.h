#pragma once
// Test signals and measures for the sound device: WAV files to play, and the device's output as
// captured by SDL's disk audio driver (interleaved stereo floats at 44.1 kHz).

#include <string>
#include <vector>

#include "platform/sound.h"

constexpr int CAPTURE_RATE = 44100;

// The repository's lib/ folder, and the file there that a game path names.
extern const std::string LIB;
std::string in_lib(const std::string& game_path);
// Writes `samples` to a WAV file of this process's own under /tmp and returns its path.
std::string temp_wav(const std::string& name, const std::vector<float>& samples);
// Plays a file the way the game plays its music: looped, tracked, with effects.
Sound* play_track(SoundEngine* engine, const std::string& file);
// One of the device's engines, 0 to 2 (as the music, the world's and the monsters' effects),
// at full volume. Each is made on its first use and kept for the run, as the device keeps every
// engine it makes (and makes no more than 16), so that any number of tests share one program.
SoundEngine* device_engine(int index);

// Writes mono 16-bit samples (-1..1) at 44.1 kHz as a WAV file.
void write_wav(const std::string& path, const std::vector<float>& samples);
// `seconds` of silence with a 10-sample click of `level` at `click_at` seconds.
std::vector<float> click_track(double seconds, double click_at, float level);
// `seconds` of a sine tone at `hz`.
std::vector<float> tone(double seconds, double hz, float level);

// Sends the device's output to a fresh file; call before the first play.
std::string capture_to_temp_file();
// The seconds of output the device has written into the capture so far. The disk driver writes
// each buffer once it is mixed, so the device has mixed at least this much: a switch made now
// lands later in the capture.
double captured_seconds(const std::string& path);
// Waits until the capture holds `seconds` of output. The device is the clock of every test that
// plays: it plays in real time only while the machine keeps up with it, and a busy machine may
// also keep a sleeping test from waking on time, so a test waits for the output it needs rather
// than for a time. Gives up after 60 s, and then fails the test, saying how much it held.
void wait_for_capture(const std::string& path, double seconds);
// Waits until the capture holds `seconds` more than it does now.
void play_on(const std::string& path, double seconds);
// The left channel of what the device has played into the capture so far.
std::vector<float> read_capture(const std::string& path);
// Waits until the capture holds a sample whose absolute value exceeds `threshold` and returns
// its index; -1, having failed the test, after 60 s without one.
long wait_for_sound(const std::string& path, float threshold);
// Closes the device and reads the left channel of what it played.
std::vector<float> stop_and_read_capture(const std::string& path);

// The largest sample-to-sample step in [from, to).
float largest_step(const std::vector<float>& signal, long from, long to);
// The largest change of slope, |x[i+1] - 2 x[i] + x[i-1]|, in [from, to): a jump of d shows as
// a bend of d, a smooth tone as a small one.
float largest_bend(const std::vector<float>& signal, long from, long to);
// The mean (the DC) in [from, to).
double mean(const std::vector<float>& signal, long from, long to);
// The largest absolute sample in [from, to) (sample indices, clamped to the signal).
float peak(const std::vector<float>& signal, long from, long to);
// The root mean square in [from, to).
double rms(const std::vector<float>& signal, long from, long to);
// The amplitude of the component at `hz` in [from, to) (Goertzel).
double tone_level(const std::vector<float>& signal, long from, long to, double hz);
// The first index whose absolute value exceeds `threshold`, or -1.
long first_above(const std::vector<float>& signal, float threshold);
long at_seconds(double seconds);

// SDL's audio, opened on its dummy driver for the mixer's decoders while this lives (they need
// an open mixer), and ended again afterwards: left running, the sound device's next opening
// would be on the dummy driver too. SDL_AUDIODRIVER is as it was.
class DummyAudio {
  public:
    explicit DummyAudio(unsigned short format);
    ~DummyAudio();
    DummyAudio(const DummyAudio&) = delete;
    DummyAudio& operator=(const DummyAudio&) = delete;
    bool opened() const { return opened_; }

  private:
    bool started_ = false;
    bool opened_ = false;
    bool driver_was_set_ = false;
    std::string driver_;
};

// A whole file decoded the way the device decodes it, as interleaved stereo floats at 44.1 kHz;
// empty if it does not decode. Opens SDL's dummy audio driver for the while.
std::vector<float> decode_stereo(const std::string& file);
// The true peak of interleaved stereo frames as EBU R128 measures it: the largest absolute value
// of the signal upsampled 4 times (a windowed-sinc interpolation between the samples).
float true_peak(const std::vector<float>& frames);
