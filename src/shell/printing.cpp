/*
 * Paces text by sleeping after each piece written, and turns reals into text for print.
 */
#include "shell/printing.h"

#include <cstdio>

void type_out(std::string_view text, int milliseconds) {
    for (const char c : text) {
        write_text(std::string_view(&c, 1));
        sleep_ms(milliseconds);
    }
}

void print_paced(const std::vector<std::string>& lines, int milliseconds) {
    for (const auto& line : lines) {
        write_text(line);
        sleep_ms(milliseconds);
    }
}

std::string format_real(double value) {
    char buffer[64];
    // %g drops trailing zeros, and its short output fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}
