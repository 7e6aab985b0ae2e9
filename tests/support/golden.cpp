/*
 * Compares a whole text with a stored one byte by byte, and only on a mismatch splits both into
 * lines to report up to eight pairs that differ.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/scripted_run.h"

namespace {

// getline drops the newline and adds no empty line after a final one, so "a" and "a\n" both give
// one line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::string visible(const std::string& line) {
    std::string out;
    // The unsigned type matters for the hex form: byte 0xBA prints as \xBA, where a negative char
    // would print with leading FFs.
    for (const unsigned char c : line) {
        if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

void expect_matches_golden(const std::string& actual, const std::string& relative_path) {
    const std::string path = std::string(SARNWICK_SOURCE_DIR) + "/tests/" + relative_path;
    // A value starting with 1 is enough; the file is then overwritten and nothing is compared.
    if (const char* update = std::getenv("SARNWICK_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path
                    << " (run with SARNWICK_UPDATE_GOLDEN=1 to create it)";
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string expected = buffer.str();
    if (expected == actual) {
        return;
    }
    const auto want = split_lines(expected);
    const auto got = split_lines(actual);
    std::ostringstream report;
    report << "screen differs from " << relative_path << "\n";
    int shown = 0;
    for (std::size_t i = 0; i < std::max(want.size(), got.size()) && shown < 8; ++i) {
        const std::string w = i < want.size() ? want[i] : "<no line>";
        const std::string g = i < got.size() ? got[i] : "<no line>";
        if (w != g) {
            report << "line " << i + 1 << "\n  expected: " << visible(w)
                   << "\n  actual:   " << visible(g) << "\n";
            ++shown;
        }
    }
    // The texts differ yet no line does, so the final newline is present in only one of them. A
    // stray carriage return would have shown above as \x0D.
    if (shown == 0) {
        report << "(the difference is in the line ends)\n";
    }
    ADD_FAILURE() << report.str();
}
