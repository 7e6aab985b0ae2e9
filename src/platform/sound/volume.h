#pragma once
// The sound seam's volumes as every backend plays them.

// A volume the game sets is a fraction: below 0 (or not a number) is silence, above 1 is full.
inline float playable_volume(float volume) {
    if (!(volume > 0)) {
        return 0;
    }
    return volume < 1 ? volume : 1;
}
