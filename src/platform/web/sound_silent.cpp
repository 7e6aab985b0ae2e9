// The page's game plays without sound until its Web Audio backend is in: no engine at all, which
// the game treats as a device that cannot play.

#include "platform/sound.h"

SoundEngine* create_sound_device() {
    return nullptr;
}
