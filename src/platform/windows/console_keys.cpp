/*
 * Turns one console key event into a game key code, trying the virtual key first and the typed
 * character last. A character outside the basic plane comes as two events, so its first half waits
 * in the mapper, and the same mapper must be passed for successive events.
 */
#include "platform/windows/console_keys.h"

#include "platform/screen/cp437.h"

namespace {

constexpr DecodedKey NO_KEY{DecodedKey::END, 0};

DecodedKey arrow(std::uint16_t virtual_key) {
    switch (virtual_key) {
        case VK_CODE_UP:
            return {DecodedKey::ARROW, SCAN_UP};
        case VK_CODE_DOWN:
            return {DecodedKey::ARROW, SCAN_DOWN};
        case VK_CODE_RIGHT:
            return {DecodedKey::ARROW, SCAN_RIGHT};
        case VK_CODE_LEFT:
            return {DecodedKey::ARROW, SCAN_LEFT};
        default:
            return NO_KEY;
    }
}

DecodedKey typed(ConsoleKeyMapper& mapper, char16_t unit) {
    char32_t code_point = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        mapper.high_surrogate = unit;
        return NO_KEY;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (mapper.high_surrogate == 0) {
            return NO_KEY;
        }
        // For example 0xD83D then 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code_point = 0x10000 + ((static_cast<char32_t>(mapper.high_surrogate) - 0xD800) << 10) +
                     (unit - 0xDC00);
    }
    // An ordinary character also clears a waiting half, so it cannot join a later, unrelated one.
    mapper.high_surrogate = 0;
    const int byte = cp437_from_code_point(code_point);
    if (byte < 0) {
        return NO_KEY;
    }
    return {DecodedKey::KEY, byte};
}

}  // namespace

DecodedKey map_console_key(ConsoleKeyMapper& mapper, const ConsoleKeyEvent& event) {
    if (!event.down) {
        // A character typed as Alt and numpad digits arrives with the release of Alt.
        if (event.virtual_key == VK_CODE_MENU && event.character != 0) {
            return typed(mapper, event.character);
        }
        return NO_KEY;
    }
    // END here means only "not an arrow", and the event goes on to the other tests.
    if (const DecodedKey key = arrow(event.virtual_key); key.kind != DecodedKey::END) {
        return key;
    }
    // These keys are answered before the test for character 0, which would drop an Esc that
    // carries none.
    switch (event.virtual_key) {
        case VK_CODE_ESCAPE:  // wine reports no character for Esc
            return {DecodedKey::KEY, 27};
        case VK_CODE_RETURN:
            return {DecodedKey::KEY, 13};
        case VK_CODE_BACK:
            return {DecodedKey::KEY, 8};
        default:
            break;
    }
    if (event.character == 0) {
        return NO_KEY;
    }
    return typed(mapper, event.character);
}
