// The real sound device, played into SDL's disk audio driver and judged by what it wrote.

#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "audio/music.h"
#include "audio_device/signal.h"
#include "audio_device/sound_files.h"
#include "platform/sound.h"
#include "platform/sound/audio_device.h"

namespace {

void play_effect_file(SoundEngine* engine, const std::string& file, bool looped = false) {
    engine->play2D(file.c_str(), looped, false, false, STREAM_MODE_AUTO_DETECT, false);
}

// Sends file descriptor 2 to a file for the life of the object; text() reads what arrived.
class StderrCatcher {
  public:
    StderrCatcher() : path_("/tmp/sarnwick-stderr-" + std::to_string(getpid())) {
        saved_ = dup(2);
        const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        close(fd);
    }
    ~StderrCatcher() {
        restore();
        std::remove(path_.c_str());
    }
    std::string text() {
        restore();
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    void restore() {
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
        }
    }
    std::string path_;
    int saved_ = -1;
};

}  // namespace

// Catches a device that opens but plays nothing, or a track that never starts.
TEST(SoundDevice, TitleTrackIsAudible) {
    const auto capture = capture_to_temp_file();
    SoundEngine* music = device_engine(0);
    ASSERT_NE(play_track(music, in_lib(TRACK_TITLE)), nullptr);
    wait_for_capture(capture, 1.5);
    const auto out = stop_and_read_capture(capture);
    ASSERT_GT(out.size(), static_cast<size_t>(at_seconds(1.2)));
    EXPECT_GT(rms(out, at_seconds(0.2), at_seconds(1.2)), 0.02);
}

// The device opens on a thread of its own: catches a track asked for meanwhile that never
// starts, starts without the volume set on its handle meanwhile, or is not replaced by the next.
TEST(SoundDevice, TracksAskedForWhileTheDeviceOpensPlayAsIfItHadBeenOpen) {
    const auto capture = capture_to_temp_file();
    const auto low = temp_wav("first", tone(2.0, 440, 0.4f));
    const auto high = temp_wav("second", tone(2.0, 2500, 0.4f));
    SoundEngine* music = device_engine(0);
    ASSERT_NE(play_track(music, low), nullptr);
    Sound* second = play_track(music, high);
    ASSERT_NE(second, nullptr);
    second->setVolume(0.5f);
    // The times below count from the first sound, wherever in the capture the track starts.
    const double begun = static_cast<double>(wait_for_sound(capture, 1e-4f)) / CAPTURE_RATE;
    wait_for_capture(capture, begun + 1.0);
    const auto out = stop_and_read_capture(capture);
    std::remove(low.c_str());
    std::remove(high.c_str());
    const long from = at_seconds(begun + 0.3), to = at_seconds(begun + 0.8);
    EXPECT_LT(tone_level(out, from, to, 440), 0.02) << "the first track was replaced";
    EXPECT_NEAR(tone_level(out, from, to, 2500), 0.2, 0.04) << "the second at half volume";
}

// Catches a device that counts on a fresh process: opened again after a close (and after the
// mixer's decoders have had SDL's audio meanwhile, as the sound-file tests do), it must play
// into the capture, and nothing of its last opening, cut off mid-tone, may come out first.
TEST(SoundDevice, OpenedAgainItPlaysAfreshIntoTheCapture) {
    const auto loud = temp_wav("loud", tone(2.0, 2500, 0.6f));
    const auto silence = temp_wav("silence", std::vector<float>(CAPTURE_RATE, 0.0f));
    SoundEngine* music = device_engine(0);
    auto capture = capture_to_temp_file();
    ASSERT_NE(play_track(music, loud), nullptr);
    wait_for_sound(capture, 0.5f);
    const auto first = stop_and_read_capture(capture);
    ASSERT_GT(peak(first, 0, static_cast<long>(first.size())), 0.5f) << "the first opening played";
    EXPECT_FALSE(decode_stereo(loud).empty());

    capture = capture_to_temp_file();
    ASSERT_NE(play_track(music, silence), nullptr);
    wait_for_capture(capture, 0.5);
    const auto out = stop_and_read_capture(capture);
    std::remove(loud.c_str());
    std::remove(silence.c_str());
    ASSERT_GE(out.size(), static_cast<size_t>(at_seconds(0.5))) << "the device played nothing";
    EXPECT_EQ(peak(out, 0, at_seconds(0.5)), 0.0f) << "the last opening's tone came out";
}

// Catches an echo with the wrong delay or feedback, and one that keeps repeating once off.
TEST(SoundDevice, EchoRepeatsAClickHalfAsLoudEvery500msUntilSwitchedOff) {
    const auto capture = capture_to_temp_file();
    const auto click = temp_wav("click", click_track(3.0, 0.3, 0.6f));  // under the ceiling
    SoundEngine* music = device_engine(0);
    Sound* track = play_track(music, click);
    ASSERT_NE(track, nullptr);
    SoundEffectControl* effects = track->getSoundEffectControl();
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(effects->enableEchoSoundEffect(50, 50, 500, 500, 0));
    EXPECT_TRUE(effects->isEchoSoundEffectEnabled());
    // Off midway between the first repeat and the second, wherever in the capture the click is.
    const double clicked = static_cast<double>(wait_for_sound(capture, 0.1f)) / CAPTURE_RATE;
    wait_for_capture(capture, clicked + 0.75);
    effects->disableEchoSoundEffect();
    EXPECT_FALSE(effects->isEchoSoundEffectEnabled());
    wait_for_capture(capture, clicked + 1.6);  // past the second repeat's time and the third's
    const auto out = stop_and_read_capture(capture);
    std::remove(click.c_str());

    const long at = first_above(out, 0.1f);
    ASSERT_GE(at, 0);
    const long half_second = at_seconds(0.5);
    const long slack = at_seconds(0.01);
    const float heard = peak(out, at, at + slack);
    EXPECT_NEAR(heard, 0.6f, 0.05f);
    EXPECT_LT(peak(out, at + slack, at + half_second - slack), 0.01f) << "nothing between";
    EXPECT_NEAR(peak(out, at + half_second - slack, at + half_second + slack), heard / 2,
                heard * 0.1f);
    EXPECT_LT(peak(out, at + half_second + slack, at + 3 * half_second), 0.01f)
        << "the second repeat is gone once the echo is off";
}

// Catches a reverb that leaves the sound dry, or rings far longer than its reverb time.
TEST(SoundDevice, ReverbTurnsAClickIntoATailThatDiesWithinASecond) {
    const auto capture = capture_to_temp_file();
    const auto click = temp_wav("click", click_track(3.0, 0.3, 0.8f));
    SoundEngine* music = device_engine(0);
    Sound* track = play_track(music, click);
    ASSERT_NE(track, nullptr);
    track->getSoundEffectControl()->enableWavesReverbSoundEffect(0, 0, 1000, 0.001f);
    EXPECT_TRUE(track->getSoundEffectControl()->isWavesReverbSoundEffectEnabled());
    wait_for_capture(capture,
                     static_cast<double>(wait_for_sound(capture, 1e-4f)) / CAPTURE_RATE + 1.5);
    const auto out = stop_and_read_capture(capture);
    std::remove(click.c_str());

    const long at = first_above(out, 1e-4f);
    ASSERT_GE(at, 0);
    EXPECT_LT(peak(out, at, at + at_seconds(0.01)), 0.4f) << "the click itself is not heard dry";
    const double early = rms(out, at, at + at_seconds(0.2));
    const double late = rms(out, at + at_seconds(1.2), at + at_seconds(1.4));
    EXPECT_GT(early, 1e-3);
    EXPECT_LT(late, early / 300) << "down by 50 dB after 1.2 s";
}

// Catches engines sharing one stop or one set of channels, and effects reaching the effects.
TEST(SoundDevice, StoppingOneEngineLeavesTheOthersPlaying) {
    const auto capture = capture_to_temp_file();
    const auto low = temp_wav("low", tone(3.0, 440, 0.2f));
    const auto mid = temp_wav("mid", tone(3.0, 1000, 0.2f));
    const auto high = temp_wav("high", tone(3.0, 2500, 0.2f));
    SoundEngine* music = device_engine(0);
    SoundEngine* world = device_engine(1);
    SoundEngine* monster = device_engine(2);
    ASSERT_NE(play_track(music, low), nullptr);
    play_effect_file(world, mid, true);
    play_effect_file(monster, high, true);
    // The times below count from here, where all three are playing.
    const double begun = captured_seconds(capture);
    wait_for_capture(capture, begun + 0.5);
    world->stopAllSounds();
    wait_for_capture(capture, begun + 1.0);
    music->stopAllSounds();
    wait_for_capture(capture, begun + 1.5);
    const auto out = stop_and_read_capture(capture);
    for (const auto& f : {low, mid, high}) {
        std::remove(f.c_str());
    }

    struct Expect {
        double from, to;
        bool low, mid, high;
    };
    for (const Expect& e :
         {Expect{0.1, 0.4, true, true, true}, Expect{0.65, 0.9, true, false, true},
          Expect{1.15, 1.4, false, false, true}}) {
        const long from = at_seconds(begun + e.from), to = at_seconds(begun + e.to);
        EXPECT_EQ(tone_level(out, from, to, 440) > 0.1, e.low) << e.from << " s, 440 Hz";
        EXPECT_EQ(tone_level(out, from, to, 1000) > 0.1, e.mid) << e.from << " s, 1000 Hz";
        EXPECT_EQ(tone_level(out, from, to, 2500) > 0.1, e.high) << e.from << " s, 2500 Hz";
    }
}

// Catches an echo applied to the whole mix instead of the track alone.
TEST(SoundDevice, EchoLeavesTheEffectsDry) {
    const auto capture = capture_to_temp_file();
    const auto silence = temp_wav("silence", std::vector<float>(CAPTURE_RATE * 3, 0.0f));
    const auto click = temp_wav("click", click_track(0.2, 0.05, 0.6f));  // under the ceiling
    SoundEngine* music = device_engine(0);
    SoundEngine* world = device_engine(1);
    Sound* track = play_track(music, silence);
    ASSERT_NE(track, nullptr);
    track->getSoundEffectControl()->enableEchoSoundEffect(50, 50, 500, 500, 0);
    track->getSoundEffectControl()->enableWavesReverbSoundEffect(0, 0, 1000, 0.001f);
    wait_for_capture(capture, 0.2);
    play_effect_file(world, click);
    play_on(capture, 1.2);  // the click, and where its echoes would be, have played
    const auto out = stop_and_read_capture(capture);
    std::remove(silence.c_str());
    std::remove(click.c_str());

    const long at = first_above(out, 0.1f);
    ASSERT_GE(at, 0);
    EXPECT_NEAR(peak(out, at, at + at_seconds(0.01)), 0.6f, 0.05f);
    EXPECT_LT(peak(out, at + at_seconds(0.02), at + at_seconds(1.0)), 0.001f);
}

// Catches a crash, a stray handle or a library message for files that cannot be played, and
// checks that a good file still plays after them.
TEST(SoundDevice, MissingEmptyOrDamagedFilesPlayNothingAndSayNothing) {
    const auto capture = capture_to_temp_file();
    const std::string empty = "/tmp/sarnwick-" + std::to_string(getpid()) + "-empty.mp3";
    const std::string damaged = "/tmp/sarnwick-" + std::to_string(getpid()) + "-damaged.wav";
    std::ofstream(empty).close();
    std::ofstream(damaged) << "RIFF\x10\0\0\0WAVEfmt this is not a sound";
    StderrCatcher caught;
    SoundEngine* music = device_engine(0);
    SoundEngine* world = device_engine(1);
    for (const std::string& bad : {LIB + "no such track.mp3", empty, damaged}) {
        EXPECT_EQ(play_track(music, bad), nullptr) << bad;
        play_effect_file(world, bad);
        EXPECT_EQ(world->play2D(bad.c_str(), false, false, true, 0, false), nullptr) << bad;
    }
    wait_for_capture(capture, 0.4);
    music->stopAllSounds();
    world->stopAllSounds();
    EXPECT_NE(play_track(music, in_lib(TRACK_TITLE)), nullptr);
    wait_for_capture(capture, 1.2);
    const auto out = stop_and_read_capture(capture);
    std::remove(empty.c_str());
    std::remove(damaged.c_str());

    EXPECT_EQ(first_above(out, 0.01f) >= at_seconds(0.35), true) << "silent until the good track";
    EXPECT_GT(rms(out, at_seconds(0.6), at_seconds(1.1)), 0.02);
    EXPECT_EQ(caught.text(), "");
}

// Catches a game that behaves differently without a device: handles, settings and silence.
TEST(SoundDevice, WithoutADeviceTracksStillGiveHandlesWhoseSettingsReadBack) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    StderrCatcher caught;
    SoundEngine* music = device_engine(0);
    SoundEngine* world = device_engine(1);
    Sound* track = play_track(music, in_lib(TRACK_TITLE));
    ASSERT_NE(track, nullptr);
    track->setVolume(0.8f);
    SoundEffectControl* effects = track->getSoundEffectControl();
    ASSERT_NE(effects, nullptr);
    effects->enableEchoSoundEffect(50, 50, 500, 500, 0);
    effects->enableWavesReverbSoundEffect(0, 0, 1000, 0.001f);
    EXPECT_TRUE(effects->isEchoSoundEffectEnabled());
    EXPECT_TRUE(effects->isWavesReverbSoundEffectEnabled());
    effects->disableEchoSoundEffect();
    EXPECT_FALSE(effects->isEchoSoundEffectEnabled());
    EXPECT_TRUE(effects->isWavesReverbSoundEffectEnabled());
    play_effect_file(world, in_lib(SFX_SWORD));
    music->stopAllSounds();
    music->setSoundVolume(1.0f);
    EXPECT_EQ(play_track(music, LIB + "no such track.mp3"), nullptr);
    EXPECT_EQ(caught.text(), "");
}

// Catches a device that quiets the libraries by silencing the whole process while it opens: what
// another thread writes to standard error meanwhile (a sanitizer's report, say) must all arrive,
// and nothing of the libraries' own, on a device that opens and through ALSA without its card.
TEST(SoundDevice, OtherThreadsReachStandardErrorWhileTheDeviceOpens) {
    const struct {
        const char* driver;
        const char* card;
    } cases[] = {{"disk", nullptr}, {"alsa", "no-such-card"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        const auto capture = capture_to_temp_file();
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        if (c.card != nullptr) {
            setenv("ALSA_CARD", c.card, 1);
        }
        StderrCatcher caught;
        std::atomic<bool> settled{false};
        std::string reports;
        std::thread reporter([&] {
            for (int i = 0; !settled.load(); ++i) {
                const std::string report = "report " + std::to_string(i) + "\n";
                if (write(2, report.data(), report.size()) > 0) {
                    reports += report;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        SoundEngine* music = device_engine(0);
        play_track(music, in_lib(TRACK_TITLE));
        music->stopAllSounds();  // after the opening, whichever way it went
        settled = true;
        reporter.join();
        shut_down_sound_device();
        std::remove(capture.c_str());
        const std::string text = caught.text();
        EXPECT_TRUE(text == reports) << "standard error held " << text.size() << " bytes of the "
                                     << reports.size() << " reported; it begins:\n"
                                     << text.substr(0, 300);
    }
}

// Catches a missing, misnamed or undecodable sound file in lib/.
TEST(SoundFiles, EveryNamedFileExistsAndDecodes) {
    const DummyAudio audio(AUDIO_S16SYS);
    ASSERT_TRUE(audio.opened()) << Mix_GetError();
    for (const auto& t : TRACKS) {
        Mix_Music* music = Mix_LoadMUS(in_lib(t.track).c_str());
        EXPECT_NE(music, nullptr) << t.track << ": " << Mix_GetError();
        if (music != nullptr) {
            Mix_FreeMusic(music);
        }
    }
    for (const char* effect : EFFECTS) {
        Mix_Chunk* chunk = Mix_LoadWAV(in_lib(effect).c_str());
        EXPECT_NE(chunk, nullptr) << effect << ": " << Mix_GetError();
        if (chunk != nullptr) {
            EXPECT_GT(chunk->alen, 0u) << effect;
            Mix_FreeChunk(chunk);
        }
    }
}

// Catches a track regenerated in mono, at another rate or short, and an effect in another format
// than the generator writes; what the files sound like is measured by make test-soundtrack.
TEST(SoundFiles, TracksAreLongStereoMp3sAndEffectsMono16Bit) {
    const DummyAudio audio(AUDIO_S16SYS);
    ASSERT_TRUE(audio.opened()) << Mix_GetError();
    for (const auto& t : TRACKS) {
        std::ifstream in(in_lib(t.track), std::ios::binary);
        unsigned char h[4] = {};
        in.read(reinterpret_cast<char*>(h), 4);
        EXPECT_TRUE(h[0] == 0xFF && (h[1] & 0xFE) == 0xFA) << t.track << ": MPEG-1 layer III";
        EXPECT_EQ((h[2] >> 2) & 3, 0) << t.track << ": 44.1 kHz";
        EXPECT_NE(h[3] >> 6, 3) << t.track << ": stereo";
        Mix_Music* music = Mix_LoadMUS(in_lib(t.track).c_str());
        ASSERT_NE(music, nullptr) << t.track << ": " << Mix_GetError();
        EXPECT_GE(Mix_MusicDuration(music), t.least_seconds) << t.track;
        Mix_FreeMusic(music);
    }
    for (const char* effect : EFFECTS) {
        SDL_AudioSpec wav_format;
        Uint8* bytes = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(in_lib(effect).c_str(), &wav_format, &bytes, &length), nullptr)
            << effect;
        SDL_FreeWAV(bytes);
        EXPECT_EQ(wav_format.channels, 1) << effect;
        EXPECT_EQ(wav_format.format, AUDIO_S16LSB) << effect;
        EXPECT_EQ(wav_format.freq, 22050) << effect;
    }
}
