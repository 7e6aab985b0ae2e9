// Minimal terminal backend: plain reads and writes on the standard streams.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/console.h"

namespace {
// Exits with status 0, so running out of input counts as a normal end. Being noreturn, it lets
// read_word finish without a value after its loop.
[[noreturn]] void end_of_input() {
    std::fflush(stdout);
    std::exit(0);
}
}  // namespace

void set_text_color(int) {}
void write_text(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }
// Erasing alone would leave the cursor where it was, so a second sequence moves it to the top
// left.
void clear_screen() { write_text("\x1b[2J\x1b[H"); }
void pause_screen() {
    write_text("Press any key to continue . . . ");
    read_key();
    write_text("\n");
}
int read_key() {
    // A prompt without a line end may still sit in the buffer; it has to show before the wait.
    std::fflush(stdout);
    const int c = std::getchar();
    if (c == EOF) {
        end_of_input();
    }
    return c;
}
std::string read_word() {
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string word;
        // A blank line yields no word, and the loop reads on.
        if (words >> word) {
            return word;
        }
    }
    end_of_input();
}
std::optional<double> read_number() {
    std::fflush(stdout);
    std::string line;
    if (!std::getline(std::cin, line)) {
        return std::nullopt;
    }
    std::istringstream in(line);
    double v = 0;
    if (in >> v) {
        return v;
    }
    return std::nullopt;
}
void sleep_ms(int milliseconds) {
    std::fflush(stdout);
    usleep(static_cast<useconds_t>(milliseconds) * 1000);
}
void set_window_title(std::string_view) {}
