#pragma once
// The Windows console's key events as the game's key codes. Plain data in, codes out: no
// system calls, so the table is tested on every platform.

#include <cstdint>
#include <optional>

#include "platform/input/key.h"

// One key event as ReadConsoleInputW reports it.
struct ConsoleKeyEvent {
    bool down = true;
    std::uint16_t virtual_key = 0;
    char16_t character = 0;  // UTF-16 code unit; 0 for keys that type nothing
};

// Virtual-key codes the mapping looks at (the values Windows gives them).
inline constexpr std::uint16_t VK_CODE_BACK = 0x08;
inline constexpr std::uint16_t VK_CODE_RETURN = 0x0D;
inline constexpr std::uint16_t VK_CODE_MENU = 0x12;  // Alt: its release delivers Alt+numpad text
inline constexpr std::uint16_t VK_CODE_ESCAPE = 0x1B;
inline constexpr std::uint16_t VK_CODE_LEFT = 0x25;
inline constexpr std::uint16_t VK_CODE_UP = 0x26;
inline constexpr std::uint16_t VK_CODE_RIGHT = 0x27;
inline constexpr std::uint16_t VK_CODE_DOWN = 0x28;

struct ConsoleKeyMapper {
    char16_t high_surrogate = 0;  // the first half of a character beyond the basic plane
};

// The key the event stands for (a glyph or an arrow), or none (a release, Shift or Ctrl alone, a
// function key, a character code page 437 has no glyph for).
std::optional<Key> map_console_key(ConsoleKeyMapper& mapper, const ConsoleKeyEvent& event);
