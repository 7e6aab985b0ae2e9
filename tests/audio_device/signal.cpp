/*
 * Gives the tests known sounds to play and measures what the device made of them. A test points
 * SDL's disk driver at a fresh file, plays a WAV written here, and polls the size or content of
 * that growing file to learn how far playback has come. Closing the device ends the capture, whose
 * left channel is then read into a vector for the measures. The capture must be set up before the
 * device opens, because it works through environment variables. A second, separate path decodes
 * whole files through the mixer on SDL's dummy driver.
 */
#include "audio_device/signal.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/sound/audio_device.h"

namespace {

// Emits the low byte first, as WAV files need, whatever the host's byte order: 44100 (0xAC44) in 4
// bytes becomes 44 AC 00 00.
void put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Lets the measures take ranges that reach outside the signal: a negative index becomes 0, one
// past the end becomes the size, so a half-open loop stays within bounds.
long clamp_index(const std::vector<float>& signal, long index) {
    return std::clamp(index, 0L, static_cast<long>(signal.size()));
}

}  // namespace

const std::string LIB = std::string(SARNWICK_SOURCE_DIR) + "/lib/";

std::string in_lib(const std::string& game_path) {
    // A name without a slash is kept whole: npos + 1 wraps to 0.
    return LIB + game_path.substr(game_path.find_last_of('/') + 1);
}

std::string temp_wav(const std::string& name, const std::vector<float>& samples) {
    // The process id keeps test programs running at once apart. Within one process the same name
    // overwrites the earlier file, and the caller removes it.
    const std::string path = "/tmp/sarnwick-" + std::to_string(getpid()) + "-" + name + ".wav";
    write_wav(path, samples);
    return path;
}

Sound* play_track(SoundEngine* engine, const std::string& file) {
    return engine->play2D(file.c_str(), true, false, true, STREAM_MODE_AUTO_DETECT, true);
}

SoundEngine* device_engine(int index) {
    static SoundEngine* engines[3] = {};
    // A reference to the slot, so that the assignment below fills the array. The index is not
    // checked and must be 0 to 2.
    SoundEngine*& engine = engines[index];
    if (engine == nullptr) {
        engine = create_sound_device();
    }
    // Set on every call, since the engine outlives a test that may have changed its volume.
    engine->setSoundVolume(1.0f);
    return engine;
}

void write_wav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 for WAVE, 8 + 16 for the format chunk and 8 for the
    // data chunk's header make 36, plus the samples.
    put(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, CAPTURE_RATE, 4);
    // Bytes per second, then bytes per frame and bits per sample; they must agree with the 2 bytes
    // written for each sample.
    put(out, CAPTURE_RATE * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, data_bytes, 4);
    for (float s : samples) {
        // Clamped before scaling so that a level above 1 saturates instead of wrapping round; 0.5
        // becomes 16383.5 and rounds to 16384.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        put(out, static_cast<uint16_t>(value), 2);
    }
}

std::vector<float> click_track(double seconds, double click_at, float level) {
    std::vector<float> samples(static_cast<size_t>(seconds * CAPTURE_RATE), 0.0f);
    const auto start = static_cast<size_t>(click_at * CAPTURE_RATE);
    // The second condition cuts off a click that runs past the end; one that starts there leaves
    // pure silence.
    for (size_t i = start; i < start + 10 && i < samples.size(); ++i) {
        samples[i] = level;
    }
    return samples;
}

// Starts at phase zero, so a whole number of cycles (440 Hz for 2 s is 880) loops without a jump.
std::vector<float> tone(double seconds, double hz, float level) {
    std::vector<float> samples(static_cast<size_t>(seconds * CAPTURE_RATE));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = level * static_cast<float>(
                                 std::sin(2 * M_PI * hz * static_cast<double>(i) / CAPTURE_RATE));
    }
    return samples;
}

std::string capture_to_temp_file() {
    // A writable array, because mkstemp puts the unique name in place of the Xs.
    char path[] = "/tmp/sarnwick-capture-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) {
        // Only the name is needed; the disk driver opens the file itself.
        close(fd);
    }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path, 1);
    return path;
}

double captured_seconds(const std::string& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) {
        return 0;
    }
    // A frame is two 4-byte floats, so 352800 bytes are 44100 frames, or 1 s. The division drops a
    // frame only partly written.
    const auto frames = file.st_size / static_cast<off_t>(2 * sizeof(float));
    return static_cast<double>(frames) / CAPTURE_RATE;
}

namespace {

// Polls `ready` until it gives true, for at most 60 s: whether it did.
template <typename Ready>
bool patiently(Ready ready) {
    // The steady clock keeps a change of the system time from shortening or stretching the wait.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= give_up) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

void wait_for_capture(const std::string& path, double seconds) {
    if (!patiently([&] { return captured_seconds(path) >= seconds; })) {
        // Records the failure without ending the test, so callers still go on to close the device
        // and delete their files.
        ADD_FAILURE() << "the device played only " << captured_seconds(path) << " s of the "
                      << seconds << " s the test needs into the capture in 60 s";
    }
}

void play_on(const std::string& path, double seconds) {
    wait_for_capture(path, captured_seconds(path) + seconds);
}

std::vector<float> read_capture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> left(bytes.size() / (2 * sizeof(float)));
    for (size_t i = 0; i < left.size(); ++i) {
        // Left comes first in each 8-byte frame. The copy avoids reading floats through a char
        // buffer's pointer.
        std::memcpy(&left[i], bytes.data() + i * 2 * sizeof(float), sizeof(float));
    }
    return left;
}

long wait_for_sound(const std::string& path, float threshold) {
    long at = -1;
    // Searches the capture from its start at each poll, so the index also holds in the signal read
    // after the device closes.
    if (!patiently([&] { return (at = first_above(read_capture(path), threshold)) >= 0; })) {
        ADD_FAILURE() << "nothing above " << threshold << " in the " << captured_seconds(path)
                      << " s the device played into the capture in 60 s";
    }
    return at;
}

std::vector<float> stop_and_read_capture(const std::string& path) {
    // The device closes before the read, so the signal is complete when the file is deleted.
    shut_down_sound_device();
    auto left = read_capture(path);
    std::remove(path.c_str());
    return left;
}

float peak(const std::vector<float>& signal, long from, long to) {
    float best = 0;
    for (long i = clamp_index(signal, from); i < clamp_index(signal, to); ++i) {
        best = std::max(best, std::abs(signal[static_cast<size_t>(i)]));
    }
    return best;
}

float largest_step(const std::vector<float>& signal, long from, long to) {
    float best = 0;
    // Starts at 1 because sample 0 has no predecessor; the first step measured reaches back to the
    // sample just before the range.
    for (long i = std::max(1L, clamp_index(signal, from)); i < clamp_index(signal, to); ++i) {
        const auto at = static_cast<size_t>(i);
        best = std::max(best, std::abs(signal[at] - signal[at - 1]));
    }
    return best;
}

float largest_bend(const std::vector<float>& signal, long from, long to) {
    float best = 0;
    // Each bend needs a neighbour on both sides, so the last sample is left out. An even ramp such
    // as 0.1, 0.2, 0.3 measures about 0.
    const long end = std::min(clamp_index(signal, to), static_cast<long>(signal.size()) - 1);
    for (long i = std::max(1L, clamp_index(signal, from)); i < end; ++i) {
        const auto at = static_cast<size_t>(i);
        best = std::max(best, std::abs(signal[at + 1] - 2 * signal[at] + signal[at - 1]));
    }
    return best;
}

double mean(const std::vector<float>& signal, long from, long to) {
    from = clamp_index(signal, from);
    to = clamp_index(signal, to);
    double sum = 0;
    for (long i = from; i < to; ++i) {
        sum += signal[static_cast<size_t>(i)];
    }
    // An empty or reversed range gives 0 instead of a division by zero.
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

double rms(const std::vector<float>& signal, long from, long to) {
    from = clamp_index(signal, from);
    to = clamp_index(signal, to);
    double sum = 0;
    for (long i = from; i < to; ++i) {
        sum += signal[static_cast<size_t>(i)] * signal[static_cast<size_t>(i)];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Correlates the range with a cosine and a sine, whose combined length doesn't depend on the
// tone's phase. A sine of amplitude A sums to about A * n / 2, hence the factor 2 / n. Ranges of
// many cycles keep other tones from leaking in.
double tone_level(const std::vector<float>& signal, long from, long to, double hz) {
    from = clamp_index(signal, from);
    to = clamp_index(signal, to);
    const double w = 2 * M_PI * hz / CAPTURE_RATE;
    double re = 0, im = 0;
    for (long i = from; i < to; ++i) {
        re += signal[static_cast<size_t>(i)] * std::cos(w * static_cast<double>(i));
        im += signal[static_cast<size_t>(i)] * std::sin(w * static_cast<double>(i));
    }
    return to > from ? 2 * std::hypot(re, im) / static_cast<double>(to - from) : 0;
}

long first_above(const std::vector<float>& signal, float threshold) {
    for (size_t i = 0; i < signal.size(); ++i) {
        if (std::abs(signal[i]) > threshold) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

long at_seconds(double seconds) {
    return std::lround(seconds * CAPTURE_RATE);
}

DummyAudio::DummyAudio(unsigned short format) {
    // Copied into a string because the setenv below may invalidate getenv's pointer; the flag
    // tells an unset variable from an empty one.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
        driver_was_set_ = true;
        driver_ = driver;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The mixer opens only if SDL's audio started, so the destructor can undo each step by its own
    // flag, in reverse order.
    opened_ = started_ && Mix_OpenAudio(CAPTURE_RATE, format, 2, 1024) == 0;
}

DummyAudio::~DummyAudio() {
    if (opened_) {
        Mix_CloseAudio();
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (driver_was_set_) {
        setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

std::vector<float> decode_stereo(const std::string& file) {
    const DummyAudio audio(AUDIO_F32SYS);
    std::vector<float> frames;
    if (!audio.opened()) {
        return frames;
    }
    if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str())) {
        // The mixer converts the chunk to the format it was opened with, so its bytes are floats
        // here; alen counts bytes.
        frames.resize(chunk->alen / sizeof(float));
        std::memcpy(frames.data(), chunk->abuf, frames.size() * sizeof(float));
        Mix_FreeChunk(chunk);
    }
    return frames;
}

float true_peak(const std::vector<float>& frames) {
    constexpr int TAPS = 12;  // on each side of the point between samples
    constexpr int FACTOR = 4;
    // The interpolation's weights for each of the three points between two samples.
    static const auto weights = [] {
        std::vector<double> w(static_cast<size_t>(FACTOR * 2 * TAPS));
        for (int phase = 1; phase < FACTOR; ++phase) {
            for (int k = -TAPS + 1; k <= TAPS; ++k) {
                // The phase is never 0, so t is never 0 and the sinc needs no special case.
                // Samples themselves are compared directly further down.
                const double t = k - static_cast<double>(phase) / FACTOR;
                const double sinc = std::sin(M_PI * t) / (M_PI * t);
                const double hann = 0.5 + 0.5 * std::cos(M_PI * t / (TAPS + 1));
                // Each phase has a row of 24 weights, with k from -11 to 12 stored at 0 to 23.
                w[static_cast<size_t>(phase * 2 * TAPS + k + TAPS - 1)] = sinc * hann;
            }
        }
        return w;
    }();
    const size_t count = frames.size() / 2;
    float best = 0;
    // Twelve zeros on each side let the filter run over both ends of the signal.
    std::vector<double> padded(count + 2 * TAPS, 0.0);
    for (int side = 0; side < 2; ++side) {
        for (size_t i = 0; i < count; ++i) {
            padded[i + TAPS] = frames[2 * i + static_cast<size_t>(side)];
            best = std::max(best, std::abs(frames[2 * i + static_cast<size_t>(side)]));
        }
        for (int phase = 1; phase < FACTOR; ++phase) {
            const double* w = &weights[static_cast<size_t>(phase * 2 * TAPS)];
            // Runs to count inclusive to cover the points after the last sample too. Weight 11
            // falls on sample i - 1, so i = 1 with phase 2 lies halfway between samples 0 and 1.
            for (size_t i = 0; i <= count; ++i) {
                // The point a quarter (or a half, three quarters) after sample i - 1.
                double sum = 0;
                for (int k = 0; k < 2 * TAPS; ++k) {
                    sum += w[k] * padded[i + static_cast<size_t>(k)];
                }
                best = std::max(best, static_cast<float>(std::abs(sum)));
            }
        }
    }
    return best;
}
