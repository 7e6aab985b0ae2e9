// Costs of the real sound device: the start-up wait without a device, the CPU share of playing a
// stereo track (128 kbit/s, as the soundtrack is encoded) dry and with echo and reverb, each side
// by side with `ffmpeg -re` only decoding the same track over the same seconds, and the memory a
// long track takes.
//   bench_audio [long track]   (tools/bench-audio.sh makes a 3-minute track and passes it)
// Without a long track the title track stands in for it.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sound.h"
#include "platform/sound/audio_device.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long rss_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

Sound* play_track(SoundEngine* engine, const std::string& file) {
    return engine->play2D(file.c_str(), true, false, true, STREAM_MODE_AUTO_DETECT, true);
}

extern "C" char** environ;

// Starts a program found on the PATH; -1 when it cannot be started.
pid_t start_program(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

// Waits for a program started so; its CPU seconds, or -1 when it failed.
double finish_program(pid_t pid) {
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

constexpr int MEASURE_SECONDS = 10;

std::vector<std::string> plain_decode(const std::string& file, double seconds) {
    return {"ffmpeg", "-nostdin", "-loglevel", "quiet", "-re", "-t", std::to_string(seconds),
            "-i",     file,       "-f",        "null",  "-"};
}

// The process's CPU share while the track plays, and ffmpeg's decoding it meanwhile, in % of a
// core.
struct Share {
    double device, decode;
};

Share measure_share(const std::string& file) {
    const pid_t decoder = start_program(plain_decode(file, MEASURE_SECONDS));
    const double cpu_before = cpu_seconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(MEASURE_SECONDS));
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double device = 100 * (cpu_seconds() - cpu_before) / wall;
    return {device, 100 * finish_program(decoder) / MEASURE_SECONDS};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string title = std::string(SARNWICK_SOURCE_DIR) + "/lib/zan.mp3";
    const std::string long_track = argc > 1 ? argv[1] : title;
    SoundEngine* engine = create_sound_device();

    // Start-up: the first play starts opening the device and returns at once; any engine
    // operation then waits for the opening to end. Both are timed, with the machine's own choice
    // of driver, or none at all, as SDL_AUDIODRIVER says.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    auto start = Clock::now();
    play_track(engine, title);
    const double first_play_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    engine->setSoundVolume(1.0f);
    const double opened_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("first play returns after %.2f ms; device open (driver %s) after %.1f ms\n",
                first_play_ms, driver != nullptr ? driver : "auto", opened_ms);
    shut_down_sound_device();

    // The rest plays into the dummy driver, which paces itself like a real device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string stereo = "/tmp/sarnwick-bench-" + std::to_string(getpid()) + ".mp3";
    if (finish_program(start_program({"ffmpeg", "-nostdin", "-loglevel", "quiet", "-y", "-i", title,
                                      "-ac", "2", "-b:a", "128k", "-ar", "44100", stereo})) < 0) {
        std::printf("ffmpeg could not make a stereo track\n");
        return 1;
    }
    Sound* track = play_track(engine, stereo);
    if (track == nullptr) {
        std::printf("no track could be played\n");
        return 1;
    }
    SoundEffectControl* effects = track->getSoundEffectControl();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<double> dry, dry_decode, wet, wet_decode;
    for (int round = 0; round < 3; ++round) {
        effects->disableEchoSoundEffect();
        effects->disableWavesReverbSoundEffect();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Share off = measure_share(stereo);
        effects->enableEchoSoundEffect(50, 50, 500, 500, 0);
        effects->enableWavesReverbSoundEffect(0, 0, 1000, 0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Share on = measure_share(stereo);
        dry.push_back(off.device);
        dry_decode.push_back(off.decode);
        wet.push_back(on.device);
        wet_decode.push_back(on.decode);
    }
    // What ffmpeg spends starting and ending, over a run a fiftieth as long.
    std::vector<double> start_up;
    for (int round = 0; round < 3; ++round) {
        start_up.push_back(
            finish_program(start_program(plain_decode(stereo, MEASURE_SECONDS / 50.0))));
    }
    const double decode_only = median(wet_decode) - 100 * median(start_up) / MEASURE_SECONDS;
    std::printf("CPU playing a stereo 128 kbit/s track, median of 3 x %d s, %% of a core:\n",
                MEASURE_SECONDS);
    std::printf("  dry                  %.2f %%   (ffmpeg -re decoding it meanwhile %.2f %%)\n",
                median(dry), median(dry_decode));
    std::printf("  echo and reverb on   %.2f %%   (ffmpeg -re decoding it meanwhile %.2f %%)\n",
                median(wet), median(wet_decode));
    std::printf("  ratio to the plain decode: dry %.2f, with echo and reverb %.2f\n",
                median(dry) / median(dry_decode), median(wet) / median(wet_decode));
    std::printf(
        "  without ffmpeg's own start (%.0f ms of CPU) it decodes at %.2f %%: with echo and "
        "reverb %.2f of that\n",
        1000 * median(start_up), decode_only, median(wet) / decode_only);
    engine->stopAllSounds();
    std::remove(stereo.c_str());
    std::printf("RSS with the title track: %ld kB\n", rss_kb());

    track = play_track(engine, long_track);
    if (track == nullptr) {
        std::printf("%s could not be played\n", long_track.c_str());
        return 1;
    }
    long peak = 0;
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long now = rss_kb();
        peak = now > peak ? now : peak;
    }
    std::printf("RSS with %s playing: %ld kB\n", long_track.c_str(), peak);
    return 0;
}
