// Costs of the real sound device: the start-up wait without a device, the audio thread's CPU
// share while a track plays with echo and reverb, and the memory a long track takes.
//   bench_audio [long track]   (tools/bench-audio.sh makes a 3-minute track and passes it)
// Without a long track the title track stands in for it.

#include <sys/resource.h>
#include <unistd.h>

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
    Sound* track = play_track(engine, title);
    if (track == nullptr) {
        std::printf("no track could be played\n");
        return 1;
    }
    track->getSoundEffectControl()->enableEchoSoundEffect(50, 50, 500, 500, 0);
    track->getSoundEffectControl()->enableWavesReverbSoundEffect(0, 0, 1000, 0.001f);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double cpu_before = cpu_seconds();
    start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("CPU while the title track plays with echo and reverb: %.2f %% of a core\n",
                100 * (cpu_seconds() - cpu_before) / wall);
    engine->stopAllSounds();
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
