#pragma once
// The least a screen needs on an ANSI terminal, in bytes: every glyph's UTF-8 bytes, the line
// ends and tabs, one clear, and a colour sequence only where the colour of what shows changes (a
// blank needs only its background). The backend's real output is held against it.

#include <cstddef>
#include <cstdint>
#include <string_view>

class LeastScreen {
  public:
    // The terminal's colours before the screen, as a console attribute.
    explicit LeastScreen(int attribute)
        : foreground_(attribute & 15), background_(attribute >> 4 & 15) {}

    // "\x1b[2J\x1b[H", in the background the clear shows.
    void clear(int attribute) {
        need(-1, attribute >> 4 & 15);
        bytes_ += 7;
    }

    void control() { ++bytes_; }

    void glyph(std::size_t utf8_bytes, bool blank, int attribute) {
        need(blank ? -1 : attribute & 15, attribute >> 4 & 15);
        bytes_ += utf8_bytes;
    }

    std::uint64_t bytes() const { return bytes_; }

  private:
    // The shortest sequence that sets what differs: "\x1b[" 3x or 9x, ";", 4x or 10x, "m".
    void need(int foreground, int background) {
        const bool fg = foreground >= 0 && foreground != foreground_;
        const bool bg = background != background_;
        if (!fg && !bg) {
            return;
        }
        bytes_ += 3;
        if (fg) {
            bytes_ += 2;
            foreground_ = foreground;
        }
        if (bg) {
            bytes_ += background >= 8 ? 3 : 2;
            background_ = background;
        }
        if (fg && bg) {
            bytes_ += 1;
        }
    }

    int foreground_;
    int background_;
    std::uint64_t bytes_ = 0;
};
