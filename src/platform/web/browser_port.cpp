/*
 * Bytes, titles and descriptions cross to the page's sarnwickPort object through small JavaScript
 * stubs, as pointer and length because a string_view need not end in a zero. Only the key wait and
 * the sleep suspend the game.
 */
#include "platform/web/browser_port.h"

#include <emscripten.h>

#include "platform/input/terminal_keys.h"

namespace {

// clang-format off
EM_JS(void, js_port_write, (const unsigned char* data, int size), {
    Module.sarnwickPort.write(HEAPU8.slice(data, data + size));
});

// A byte already typed, or -1; never suspends, so a burst of typed keys costs no waits.
EM_JS(int, js_port_take_byte, (), {
    return Module.sarnwickPort.takeByte();
});

EM_JS(void, js_port_describe, (const char* words, int size, int rows, unsigned count), {
    Module.sarnwickPort.describe(UTF8ToString(words, size), rows, count);
});

EM_JS(void, js_port_set_title, (const char* title, int size), {
    Module.sarnwickPort.setTitle(UTF8ToString(title, size));
});

EM_ASYNC_JS(int, js_port_wait_byte, (int timeout_ms), {
    return await Module.sarnwickPort.waitByte(timeout_ms);
});
// clang-format on

}  // namespace

void port_write(std::string_view bytes) {
    if (!bytes.empty()) {
        // The stub's slice copies the bytes out of the heap, so the caller may reuse its buffer
        // once this returns.
        js_port_write(reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<int>(bytes.size()));
    }
}

int port_next_byte(int timeout_ms) {
    if (const int b = js_port_take_byte(); b >= 0) {
        return b;
    }
    // A zero timeout only polls: it returns here without suspending.
    if (timeout_ms == 0) {
        return BYTE_TIMEOUT;
    }
    const int b = js_port_wait_byte(timeout_ms);
    return b >= 0 ? b : BYTE_TIMEOUT;
}

void port_describe(std::string_view words, int rows, unsigned count) {
    js_port_describe(words.data(), static_cast<int>(words.size()), rows, count);
}

void port_set_title(std::string_view title) {
    js_port_set_title(title.data(), static_cast<int>(title.size()));
}

void port_sleep(int milliseconds) {
    // The check also keeps a negative time from the cast, which would turn -1 into 4294967295
    // milliseconds.
    if (milliseconds > 0) {
        emscripten_sleep(static_cast<unsigned>(milliseconds));
    }
}
