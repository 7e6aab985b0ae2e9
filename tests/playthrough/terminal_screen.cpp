#include "terminal_screen.h"

#include <algorithm>

namespace {

constexpr int DEFAULT_FOREGROUND = 7;
constexpr int DEFAULT_BACKGROUND = 0;

// ANSI colour bits (1 red, 2 green, 4 blue) as console colour bits (1 blue, 2 green, 4 red).
int console_bits(int ansi) {
    return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2);
}

std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

}  // namespace

TerminalScreen::TerminalScreen(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

void TerminalScreen::feed(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        switch (state_) {
            case State::ESCAPE:
                if (b == '[') {
                    state_ = State::CSI;
                    sequence_.clear();
                } else if (b == ']') {
                    state_ = State::OSC;
                    sequence_.clear();
                } else {
                    state_ = State::TEXT;  // a two-byte sequence: nothing the game sends
                }
                continue;
            case State::CSI:
                if (b >= 0x40 && b <= 0x7E) {
                    state_ = State::TEXT;
                    csi(static_cast<char>(b));
                } else {
                    sequence_ += c;
                }
                continue;
            case State::OSC:
                if (b == 0x07) {
                    state_ = State::TEXT;
                } else if (b == 0x1B) {
                    state_ = State::OSC_ESCAPE;
                } else {
                    sequence_ += c;
                    continue;
                }
                if (sequence_.starts_with("0;") || sequence_.starts_with("2;")) {
                    title_ = sequence_.substr(2);
                }
                continue;
            case State::OSC_ESCAPE:
                state_ = State::TEXT;
                continue;
            case State::TEXT:
                break;
        }
        if (utf8_left_ > 0) {
            utf8_ += c;
            if (--utf8_left_ == 0) {
                put(utf8_);
            }
            continue;
        }
        if (b == 0x1B) {
            state_ = State::ESCAPE;
        } else if (b < 0x20 || b == 0x7F) {
            control(b);
        } else if (b < 0x80) {
            put(std::string(1, c));
        } else {
            utf8_.assign(1, c);
            utf8_left_ = utf8_length(b) - 1;
            if (utf8_left_ == 0) {
                put(utf8_);  // a stray continuation byte shows as itself
            }
        }
    }
}

void TerminalScreen::put(std::string glyph) {
    log_ += glyph;
    if (wrap_pending_) {
        wrap_pending_ = false;
        column_ = 0;
        line_feed();
    }
    ScreenCell& cell = cells_[static_cast<std::size_t>(row_ * columns_ + column_)];
    cell.glyph = std::move(glyph);
    cell.attribute = foreground_ | (background_ << 4);
    if (column_ == columns_ - 1) {
        wrap_pending_ = true;
    } else {
        ++column_;
    }
}

void TerminalScreen::control(unsigned char byte) {
    switch (byte) {
        case '\n':
            log_ += '\n';
            wrap_pending_ = false;
            line_feed();
            break;
        case '\r':
            log_ += '\r';
            wrap_pending_ = false;
            column_ = 0;
            break;
        case '\t':
            log_ += '\t';
            column_ = std::min(columns_ - 1, (column_ / 8 + 1) * 8);
            break;
        case '\b':
            wrap_pending_ = false;
            column_ = std::max(0, column_ - 1);
            break;
        default:
            break;  // the bell and the rest show nothing
    }
}

void TerminalScreen::line_feed() {
    if (row_ < rows_ - 1) {
        ++row_;
        return;
    }
    cells_.erase(cells_.begin(), cells_.begin() + columns_);
    ScreenCell blank;
    blank.attribute = foreground_ | (background_ << 4);
    cells_.insert(cells_.end(), static_cast<std::size_t>(columns_), blank);
}

std::vector<int> TerminalScreen::parameters() const {
    std::vector<int> values;
    int value = 0;
    bool any = false;
    for (const char c : sequence_) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else if (c == ';') {
            values.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    if (any || !values.empty()) {
        values.push_back(any ? value : 0);
    }
    return values;
}

void TerminalScreen::erase(int from_row, int from_column, int to_row, int to_column) {
    ScreenCell blank;
    blank.attribute = foreground_ | (background_ << 4);  // erased cells take the background
    for (int i = from_row * columns_ + from_column; i <= to_row * columns_ + to_column; ++i) {
        cells_[static_cast<std::size_t>(i)] = blank;
    }
}

void TerminalScreen::csi(char final_byte) {
    const bool private_mode = sequence_.starts_with('?');
    const std::vector<int> p = parameters();
    const int first = p.empty() ? 0 : p[0];
    const int count = std::max(1, first);
    switch (final_byte) {
        case 'm':
            select_graphic_rendition();
            break;
        case 'H':
        case 'f':
            row_ = std::clamp(count - 1, 0, rows_ - 1);
            column_ = std::clamp((p.size() > 1 ? std::max(1, p[1]) : 1) - 1, 0, columns_ - 1);
            wrap_pending_ = false;
            break;
        case 'A':
            row_ = std::max(0, row_ - count);
            break;
        case 'B':
            row_ = std::min(rows_ - 1, row_ + count);
            break;
        case 'C':
            column_ = std::min(columns_ - 1, column_ + count);
            break;
        case 'D':
            column_ = std::max(0, column_ - count);
            wrap_pending_ = false;
            break;
        case 'J':
            if (first == 2 || first == 3) {
                erase(0, 0, rows_ - 1, columns_ - 1);
            } else if (first == 0) {
                erase(row_, column_, rows_ - 1, columns_ - 1);
            } else {
                erase(0, 0, row_, column_);
            }
            break;
        case 'K':
            if (first == 0) {
                erase(row_, column_, row_, columns_ - 1);
            } else if (first == 1) {
                erase(row_, 0, row_, column_);
            } else {
                erase(row_, 0, row_, columns_ - 1);
            }
            break;
        case 'h':
        case 'l':
            if (private_mode && first == 1049) {
                const bool enter = final_byte == 'h';
                if (enter && !alternate_) {
                    saved_cells_ = cells_;
                    erase(0, 0, rows_ - 1, columns_ - 1);
                } else if (!enter && alternate_) {
                    cells_ = saved_cells_;
                }
                alternate_ = enter;
            }
            break;
        default:
            break;  // the title stack and the rest change nothing that shows
    }
}

void TerminalScreen::select_graphic_rendition() {
    std::vector<int> p = parameters();
    if (p.empty()) {
        p.push_back(0);
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int n = p[i];
        if (n == 0) {
            foreground_ = DEFAULT_FOREGROUND;
            background_ = DEFAULT_BACKGROUND;
        } else if (n >= 30 && n <= 37) {
            foreground_ = console_bits(n - 30);
        } else if (n >= 90 && n <= 97) {
            foreground_ = console_bits(n - 90) | 8;
        } else if (n >= 40 && n <= 47) {
            background_ = console_bits(n - 40);
        } else if (n >= 100 && n <= 107) {
            background_ = console_bits(n - 100) | 8;
        } else if (n == 39) {
            foreground_ = DEFAULT_FOREGROUND;
        } else if (n == 49) {
            background_ = DEFAULT_BACKGROUND;
        } else if ((n == 38 || n == 48) && i + 1 < p.size()) {
            i += p[i + 1] == 5 ? 2 : 4;  // 256-colour and direct colours: not the console's
        }
    }
}

std::string TerminalScreen::row_text(int row) const {
    std::string text;
    std::size_t kept = 0;
    for (int c = 0; c < columns_; ++c) {
        const std::string& glyph = cells_[static_cast<std::size_t>(row * columns_ + c)].glyph;
        text += glyph;
        if (glyph != " ") {
            kept = text.size();
        }
    }
    text.resize(kept);
    return text;
}

std::string TerminalScreen::text() const {
    std::string all;
    std::size_t kept = 0;
    for (int r = 0; r < rows_; ++r) {
        all += row_text(r);
        if (!row_text(r).empty()) {
            kept = all.size();
        }
        all += '\n';
    }
    all.resize(kept);
    return all;
}

std::string TerminalScreen::snapshot() const {
    std::string shot;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const ScreenCell& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
            shot += cell.glyph;
            shot += static_cast<char>(cell.attribute);
        }
    }
    return shot;
}

ScreenPosition TerminalScreen::find(std::string_view text) const {
    for (int r = 0; r < rows_; ++r) {
        const std::string line = row_text(r);
        const std::size_t at = line.find(text);
        if (at == std::string::npos) {
            continue;
        }
        // Count the characters before the match (UTF-8 continuation bytes are no characters).
        int column = 0;
        for (std::size_t i = 0; i < at; ++i) {
            if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        return {r, column};
    }
    return {};
}

const ScreenCell& TerminalScreen::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}
