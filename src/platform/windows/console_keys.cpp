/*
 * Tries an event against ever more general rules: releases first, then arrows and three fixed keys
 * by virtual key, and last the character, through code page 437. The mapper carries half a
 * surrogate pair from one call to the next, so one input needs one mapper, fed in order of
 * arrival.
 */
#include "platform/windows/console_keys.h"

#include "platform/screen/cp437.h"

namespace {

std::optional<Key> arrow(std::uint16_t virtual_key) {
    switch (virtual_key) {
        case VK_CODE_UP:
            return Key{Key::UP};
        case VK_CODE_DOWN:
            return Key{Key::DOWN};
        case VK_CODE_RIGHT:
            return Key{Key::RIGHT};
        case VK_CODE_LEFT:
            return Key{Key::LEFT};
        default:
            return std::nullopt;
    }
}

std::optional<Key> typed(ConsoleKeyMapper& mapper, char16_t unit) {
    char32_t code_point = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        mapper.high_surrogate = unit;
        return std::nullopt;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // A second half with no first half waiting stands for no character and is dropped.
        if (mapper.high_surrogate == 0) {
            return std::nullopt;
        }
        // 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code_point = 0x10000 + ((static_cast<char32_t>(mapper.high_surrogate) - 0xD800) << 10) +
                     (unit - 0xDC00);
    }
    // Cleared after ordinary characters too, so a stray first half cannot pair with a later second
    // half.
    mapper.high_surrogate = 0;
    const int byte = cp437_from_code_point(code_point);
    if (byte < 0) {
        return std::nullopt;
    }
    return Key::typed(byte);
}

}  // namespace

std::optional<Key> map_console_key(ConsoleKeyMapper& mapper, const ConsoleKeyEvent& event) {
    if (!event.down) {
        // A character typed as Alt and numpad digits arrives with the release of Alt.
        if (event.virtual_key == VK_CODE_MENU && event.character != 0) {
            return typed(mapper, event.character);
        }
        return std::nullopt;
    }
    if (const auto key = arrow(event.virtual_key)) {
        return key;
    }
    switch (event.virtual_key) {
        case VK_CODE_ESCAPE:  // wine reports no character for Esc
            return Key::typed(27);
        case VK_CODE_RETURN:
            return Key::typed(13);
        case VK_CODE_BACK:
            return Key::typed(8);
        default:
            break;
    }
    if (event.character == 0) {
        return std::nullopt;
    }
    return typed(mapper, event.character);
}
