// Lets the page check an uploaded save with the game's own reader before it replaces a slot, so
// a file that is no save never takes the place of a good one.

#include <emscripten.h>

#include <string_view>

#include "savegame/save_format.h"

extern "C" EMSCRIPTEN_KEEPALIVE int sarnwick_save_is_valid(const char* text, int size) {
    if (size < 0) {
        return 0;
    }
    return save_text_loads_back(std::string_view(text, static_cast<std::size_t>(size))) ? 1 : 0;
}
