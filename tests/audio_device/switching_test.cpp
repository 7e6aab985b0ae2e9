// The real sound device on the disk driver while the player switches things: no click, no DC.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/music.h"
#include "audio_device/signal.h"
#include "platform/sound/audio_device.h"

// Catches a reverb that puts the recording's offset, or one of its own, on the music: the title
// track with the game's reverb stays within 0.01 of full scale of zero.
TEST(SoundDeviceSwitching, ReverbAddsNoDcToTheTitleTrack) {
    const auto capture = capture_to_temp_file();
    SoundEngine* music = device_engine(0);
    Sound* track = play_track(music, in_lib(TRACK_TITLE));
    ASSERT_NE(track, nullptr);
    track->getSoundEffectControl()->enableWavesReverbSoundEffect(0, 0, 1000, 0.001f);
    wait_for_capture(capture, 3.0);
    const auto out = stop_and_read_capture(capture);
    ASSERT_GT(out.size(), static_cast<size_t>(at_seconds(2.5))) << "the device played";
    EXPECT_GT(rms(out, at_seconds(0.5), at_seconds(2.5)), 0.02) << "the music is heard";
    EXPECT_LT(std::abs(mean(out, at_seconds(0.5), at_seconds(2.5))), 0.01);
}

// Catches a click at any switch the player or the game makes: echo on and off, reverb on and
// off, the volume down and up, a new track, and a stop. The tracks are pure low tones, whose
// slope bends only gently from one sample to the next; a click is a jump, a bend as large as
// the jump itself, while a glide bends the slope only where it starts and ends. (The tone's
// largest step is no measure here: the reverb's room swells above the tone as it fills.)
TEST(SoundDeviceSwitching, NoSwitchJumpsWhereTheMusicGlides) {
    const auto capture = capture_to_temp_file();
    const auto first = temp_wav("first", tone(10, 221, 0.5f));
    const auto second = temp_wav("second", tone(10, 147, 0.5f));
    SoundEngine* music = device_engine(0);
    Sound* track = play_track(music, first);
    ASSERT_NE(track, nullptr);
    SoundEffectControl* effects = track->getSoundEffectControl();
    // Each switch comes once the capture holds the stretch after the last one that the checks need.
    wait_for_sound(capture, 1e-4f);
    play_on(capture, 0.6);
    effects->enableEchoSoundEffect(50, 50, 500, 500, 0);
    play_on(capture, 1.2);
    effects->disableEchoSoundEffect();
    play_on(capture, 0.3);
    effects->enableWavesReverbSoundEffect(0, 0, 1000, 0.001f);
    play_on(capture, 0.8);
    effects->disableWavesReverbSoundEffect();
    play_on(capture, 0.3);
    track->setVolume(0.3f);
    play_on(capture, 0.3);
    music->setSoundVolume(0.6f);
    play_on(capture, 0.3);
    track->setVolume(1.0f);
    music->setSoundVolume(1.0f);
    play_on(capture, 0.3);
    ASSERT_NE(play_track(music, second), nullptr);
    play_on(capture, 0.5);
    music->stopAllSounds();
    play_on(capture, 0.3);
    const auto out = stop_and_read_capture(capture);
    std::remove(first.c_str());
    std::remove(second.c_str());

    const long start = first_above(out, 1e-4f);
    ASSERT_GE(start, 0);
    ASSERT_GT(out.size(), static_cast<size_t>(start + at_seconds(4.5))) << "every switch played";
    const float own = largest_bend(out, start + at_seconds(0.1), start + at_seconds(0.5));
    EXPECT_LT(own, 0.001f) << "the dry tone bends gently";
    EXPECT_LT(largest_bend(out, 0, static_cast<long>(out.size())), 10 * own);
    const auto end = static_cast<long>(out.size());
    EXPECT_LT(peak(out, end - at_seconds(0.1), end), 1e-4f) << "silent once stopped";
}
