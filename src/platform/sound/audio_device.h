#pragma once
// Control of the real sound device beyond the engines' own operations.

// Halts every sound and closes the device; the next play opens it afresh. It runs by itself when
// the program ends, so that the audio thread stops before the program's data goes away.
void shut_down_sound_device();
