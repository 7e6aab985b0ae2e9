/*
 * Switches the looping music track as the player moves, fights or dies, and carries out the echo,
 * reverb and volume options. A switch stops music_engine, starts the new file and keeps its handle
 * in music_sound, which the volume code then acts on. The chosen volume is kept in music_volume,
 * so it outlasts any one track.
 */
#include "audio/music.h"

#include <algorithm>
#include <limits>

#include "audio/engines.h"
#include "shell/printing.h"
#include "world/area.h"

namespace {

// A typed volume may be any number; beyond what a float holds it is passed as the largest one
// (still "full volume") rather than converted out of range.
float as_track_volume(double fraction) {
    // The lower bound is -largest because min() of a float type is its smallest positive normal
    // value, not its most negative. A typed 1e300 becomes the fraction 1e298 and is passed on as
    // about 3.4e38.
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(fraction, -largest, largest));
}

void apply_music_volume() {
    if (music_sound != nullptr) {
        music_sound->setVolume(as_track_volume(music_volume));
    }
}

}  // namespace

void play_music(const char* file) {
    // Stopping comes first: stop_engine silences every sound of the engine, so after start_track
    // it would end the new track too.
    stop_engine(music_engine);
    music_sound = start_track(file);
    apply_music_volume();
}

void start_title_track() {
    music_sound = start_track(TRACK_TITLE);
    apply_music_volume();
    take_music_effects();
}

void start_battle_music() {
    stop_engine(music_engine);
    music_sound = start_track(TRACK_BATTLE);
    set_engine_volume(music_engine, 1.0f);
    if (music_sound != nullptr) {
        // music_volume is left as it was, so the next play_music returns to the player's own
        // setting.
        music_sound->setVolume(0.8f);
    }
}

void play_title_after_defeat() {
    stop_engine(music_engine);
    music_sound = start_track(TRACK_TITLE);
}

// special_music makes each switch happen once instead of restarting the track on every pass.
// Entering the store with the flag false starts the store track and sets it; later passes there
// match no branch, until South Mirth brings the title track back and clears it.
void update_area_music() {
    if (AreaId == AREA_STORE && !special_music) {
        stop_engine(music_engine);
        sleep_ms(100);
        music_sound = start_track(TRACK_STORE);
        apply_music_volume();
        special_music = true;
    } else if (AreaId == AREA_SOUTH_MIRTH && special_music) {
        play_music(TRACK_TITLE);
        special_music = false;
    } else if (AreaId == AREA_GARDENS && !special_music) {
        play_music(TRACK_GARDENS);
        special_music = true;
    } else if (AreaId == AREA_VALENTIA && special_music) {
        play_music(TRACK_TITLE);
        special_music = false;
    }
}

// Areas not named here keep whatever track is playing, and special_music is not touched.
void restore_area_music() {
    if (AreaId == AREA_SOUTH_MIRTH || AreaId == AREA_FOREST || AreaId == AREA_MIRTH_CITY ||
        AreaId == AREA_VALENTIA) {
        play_music(TRACK_TITLE);
    } else if (AreaId == AREA_GARDENS) {
        play_music(TRACK_GARDENS);
    }
}

void run_sound_option(int key) {
    switch (key) {
        case '1':
            toggle_echo();
            break;
        case '2':
            toggle_reverb();
            break;
        case '3':
            set_music_volume();
            break;
        default:
            break;
    }
}

void toggle_echo() {
    if (music_effects == nullptr) {
        print("\nNo music is playing.\n");
        return;
    }
    if (music_effects->isEchoSoundEffectEnabled()) {
        music_effects->disableEchoSoundEffect();
        print("\nEcho Off.\n");
    } else {
        music_effects->enableEchoSoundEffect(50, 50, 500, 500, 0);
        print("\nEcho On.\n");
    }
}

void toggle_reverb() {
    if (music_effects == nullptr) {
        print("\nNo music is playing.\n");
        return;
    }
    if (music_effects->isWavesReverbSoundEffectEnabled()) {
        music_effects->disableWavesReverbSoundEffect();
        print("\nReverb Off.\n");
    } else {
        music_effects->enableWavesReverbSoundEffect(0, 0, 1000, 0.001f);
        print("\nReverb On.\n");
    }
}

void set_music_volume() {
    // Worked out afresh from the stored fraction, so 0.8 shows as 80; if no number is read,
    // music_volume stays as it was.
    volume_percent = music_volume * 100;
    print("\nVolume: Type in volume percentage desired. (Eg. 100 = 100%) ",
          "\nCurrent Music Volume = ", volume_percent, "%.\n");
    const auto typed = read_number();
    if (!typed) {
        print("\nVolume unchanged.\n");
        return;
    }
    volume_percent = *typed;
    const double fraction = volume_percent / 100;
    print("\nMusic Volume now = ", volume_percent, "%.\n");
    if (music_sound != nullptr) {
        music_sound->setVolume(as_track_volume(fraction));
    }
    // Stored even without a track, so that the next one started through apply_music_volume uses
    // it; typing 50 stores 0.5. The fraction is kept unclamped, as the limit is applied at each
    // use.
    music_volume = fraction;
}
