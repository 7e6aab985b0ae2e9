// The save slots in the browser's localStorage, which keeps them across reloads and closed tabs,
// through the page's SaveSlots (page/save_slots.js): the text is the native file byte for byte.
// localStorage replaces an item whole or not at all, which gives the old slot the safety the
// native write beside it and rename gives.

#include <emscripten.h>

#include "platform/files.h"

namespace {

constexpr int SLOT_EMPTY = -1;
constexpr int SLOT_DAMAGED = -2;

// clang-format off
EM_JS(int, js_slot_length, (const char* slot), {
    const bytes = SaveSlots.read(UTF8ToString(slot));
    return bytes === null ? -1 : bytes === false ? -2 : bytes.length;
});

// Copies the slot's bytes to `out`; false when they are no longer `size` bytes.
EM_JS(int, js_slot_copy, (const char* slot, unsigned char* out, int size), {
    const bytes = SaveSlots.read(UTF8ToString(slot));
    if (!bytes || bytes.length !== size) {
        return 0;
    }
    HEAPU8.set(bytes, out);
    return 1;
});

EM_JS(int, js_slot_write, (const char* slot, const unsigned char* data, int size), {
    return SaveSlots.write(UTF8ToString(slot), HEAPU8.subarray(data, data + size)) ? 1 : 0;
});
// clang-format on

}  // namespace

SaveFileRead read_save_file(const std::string& slot, std::string& text, std::size_t max_bytes) {
    const int length = js_slot_length(slot.c_str());
    if (length == SLOT_EMPTY) {
        return SaveFileRead::MISSING;
    }
    if (length == SLOT_DAMAGED || static_cast<std::size_t>(length) > max_bytes) {
        return SaveFileRead::DAMAGED;
    }
    text.assign(static_cast<std::size_t>(length), '\0');
    if (js_slot_copy(slot.c_str(), reinterpret_cast<unsigned char*>(text.data()), length) == 0) {
        text.clear();
        return SaveFileRead::UNREADABLE;
    }
    return SaveFileRead::LOADED;
}

bool write_save_file(const std::string& slot, const std::string& text) {
    return js_slot_write(slot.c_str(), reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) != 0;
}
