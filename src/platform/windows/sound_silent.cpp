// No sound device: every engine the game asks for is refused, so the game plays silently.

#include "platform/sound.h"

SoundEngine* create_sound_device() {
    return nullptr;
}
