// The renderer: from a pair of frames, the bytes it sends are few for each kind of change, and a
// real terminal emulator fed those bytes shows exactly the second frame.

#include "platform/screen/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/cp437.h"
#include "terminal_screen.h"

namespace {

// The colour sequences (ESC [ parameters m) among `bytes`, each as its parameters.
std::vector<std::vector<int>> colour_sequences(std::string_view bytes) {
    std::vector<std::vector<int>> sequences;
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
         at = bytes.find("\x1b[", at + 1)) {
        const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
        if (end == std::string_view::npos || bytes[end] != 'm') {
            continue;
        }
        std::vector<int>& parameters = sequences.emplace_back();
        int parameter = 0;  // an empty parameter is 0
        for (std::size_t p = at + 2; p <= end; ++p) {
            if (p == end || bytes[p] == ';') {
                parameters.push_back(parameter);
                parameter = 0;
            } else {
                parameter = parameter * 10 + (bytes[p] - '0');
            }
        }
    }
    return sequences;
}

// Whether any colour sequence among `bytes` has `parameter` among its parameters.
bool sends_colour(std::string_view bytes, int parameter) {
    const std::vector<std::vector<int>> sequences = colour_sequences(bytes);
    return std::any_of(sequences.begin(), sequences.end(), [&](const std::vector<int>& sequence) {
        return std::find(sequence.begin(), sequence.end(), parameter) != sequence.end();
    });
}

// What a player would see of `model` on `terminal`, cell for cell and colour for colour; the
// columns beyond 80 blank, the cursor where the model has it.
::testing::AssertionResult shows(const TerminalScreen& terminal, const ScreenModel& model,
                                 bool colours = true) {
    for (int r = 0; r < model.rows(); ++r) {
        for (int c = 0; c < terminal.columns(); ++c) {
            const ScreenCell cell = c < SCREEN_COLUMNS ? model.cell(r, c) : ScreenCell{' ', 0};
            const std::string want =
                is_blank_glyph(cell.glyph) ? " " : std::string(cp437_utf8(cell.glyph));
            const int got = terminal.cell(r, c).attribute;
            const bool background_ok = (got >> 4) == (cell.attribute >> 4);
            const bool foreground_ok = want == " " || (got & 15) == (cell.attribute & 15);
            const bool colour_ok = !colours || (background_ok && foreground_ok);
            if (terminal.cell(r, c).glyph != want || (c < SCREEN_COLUMNS && !colour_ok)) {
                return ::testing::AssertionFailure()
                       << "cell (" << r << ", " << c << ") shows \"" << terminal.cell(r, c).glyph
                       << "\" in " << got << ", the model has \"" << want << "\" in "
                       << int(cell.attribute);
            }
        }
    }
    if (terminal.cursor_row() != model.cursor_row() ||
        terminal.cursor_column() != model.cursor_column()) {
        return ::testing::AssertionFailure()
               << "cursor at (" << terminal.cursor_row() << ", " << terminal.cursor_column()
               << "), the model's at (" << model.cursor_row() << ", " << model.cursor_column()
               << ")";
    }
    return ::testing::AssertionSuccess();
}

// A screen as the game draws one: cleared, then rows of coloured text, a box-drawing frame, a
// prompt at the end.
void draw_screen(ScreenModel& model, int variant) {
    model.set_attribute(15);
    model.clear();
    model.set_attribute(12);
    model.write("Hit Points: 25/25   Gold: 100\n");
    model.set_attribute(15);
    model.write("\xC9");
    model.write(std::string(78, '\xCD'));
    model.write("\xBB");
    for (int r = 0; r < 20; ++r) {
        model.write("\xBA");
        std::string row(78, r % 3 == 0 ? '\xB1' : ' ');
        if (r == 9) {
            row[static_cast<std::size_t>(38 + variant)] = '@';
        }
        model.write(row);
        model.write("\xBA");
    }
    model.write("\xC8" + std::string(78, '\xCD') + "\xBC");
    model.write("Command: ");
}

struct Change {
    const char* fault;
    std::function<void(ScreenModel&)> before;
    std::function<void(ScreenModel&)> after;
    std::size_t most_bytes;  // the least the change needs, and a little for the cursor moves
    const char* must_contain;
};

TEST(ScreenRenderer, SendsOnlyTheChange) {
    const Change changes[] = {
        {"one cell moved: more than its two cells and the cursor moves were sent",
         [](ScreenModel& m) { draw_screen(m, 0); }, [](ScreenModel& m) { draw_screen(m, 1); }, 30,
         "@"},
        {"a changed row must go as one run of text", [](ScreenModel& m) { draw_screen(m, 0); },
         [](ScreenModel& m) {
             draw_screen(m, 0);
             m.write("\r" + std::string(70, 'q'));
         },
         70 + 3 + 8, "qqqqqqqqqq"},
        {"a colour change alone must send the colour and the cells, nothing else",
         [](ScreenModel& m) {
             m.clear();
             m.set_attribute(15);
             m.write("Gold: 100\nnext");
         },
         [](ScreenModel& m) {
             m.clear();
             m.set_attribute(15);
             m.write("Gold: ");
             m.set_attribute(14);
             m.write("100");
             m.set_attribute(15);
             m.write("\nnext");
         },
         8 + 5 + 3 + 5 + 6, "\x1b[93m"},
        {"a scroll must be a scroll sequence and the new row, not a redraw",
         [](ScreenModel& m) {
             m.set_attribute(7);
             for (int r = 0; r < 24; ++r) {
                 m.write("story line " + std::to_string(r) + "\n");
             }
         },
         [](ScreenModel& m) { m.write("one more line\n"); }, 3 + 13 + 16, "\x1b[S"},
        {"a frame with nothing changed must send nothing",
         [](ScreenModel& m) { draw_screen(m, 0); }, [](ScreenModel& m) { draw_screen(m, 0); }, 0,
         ""},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.fault);
        ScreenModel model;
        ScreenRenderer renderer;
        TerminalScreen terminal(SCREEN_MIN_ROWS, SCREEN_COLUMNS);
        change.before(model);
        std::string first;
        renderer.render(model, first);
        terminal.feed(first);
        ASSERT_TRUE(shows(terminal, model));

        change.after(model);
        std::string second;
        renderer.render(model, second);
        terminal.feed(second);
        EXPECT_TRUE(shows(terminal, model));
        EXPECT_LE(second.size(), change.most_bytes) << "sent: " << ::testing::PrintToString(second);
        EXPECT_NE(second.find(change.must_contain), std::string::npos)
            << "sent: " << ::testing::PrintToString(second);
    }
}

// A terminal without back-colour erase (GNU screen's default) erases to its own background: on
// a light theme every blank the renderer left to the erase showed white. Frames for such a
// terminal paint the blanks; the first screen, a new screen after a clear, a scroll and a step
// must then show black in every cell of the 80 columns.
TEST(ScreenRenderer, WithoutBackColourEraseBlanksArePainted) {
    const std::vector<std::function<void(ScreenModel&)>> frames = {
        [](ScreenModel& m) { draw_screen(m, 0); },
        [](ScreenModel& m) {
            m.set_attribute(7);
            m.clear();
            for (int r = 0; r < 30; ++r) {
                m.write("story line " + std::to_string(r) + "\n");
            }
        },
        [](ScreenModel& m) { m.write("one more line\n"); },
        [](ScreenModel& m) { draw_screen(m, 0); },
        [](ScreenModel& m) { draw_screen(m, 1); },
    };
    const auto default_cells = [](const TerminalScreen& terminal) {
        int count = 0;
        for (int r = 0; r < terminal.rows(); ++r) {
            for (int c = 0; c < SCREEN_COLUMNS; ++c) {
                count += terminal.cell(r, c).default_background ? 1 : 0;
            }
        }
        return count;
    };
    for (const bool erase_paints : {true, false}) {
        SCOPED_TRACE(erase_paints ? "renderer relying on the erase" : "renderer painting blanks");
        ScreenModel model;
        ScreenRenderer renderer(RenderEncoding{true, true, erase_paints});
        TerminalScreen terminal(SCREEN_MIN_ROWS, SCREEN_COLUMNS,
                                TerminalErase::IN_DEFAULT_BACKGROUND);
        int worst = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            frames[i](model);
            std::string bytes;
            renderer.render(model, bytes);
            terminal.feed(bytes);
            EXPECT_TRUE(shows(terminal, model)) << "frame " << i;
            worst = std::max(worst, default_cells(terminal));
        }
        if (erase_paints) {
            EXPECT_GT(worst, 0) << "the emulator did not erase to its own background";
        } else {
            EXPECT_EQ(worst, 0) << "cells left in the terminal's own background";
        }
    }
}

// After forget() (a resize, a continue) the frame must redraw everything: a terminal whose
// contents were lost or scrambled shows the model again, in one frame.
TEST(ScreenRenderer, ForgetRedrawsAll) {
    ScreenModel model;
    ScreenRenderer renderer;
    draw_screen(model, 0);
    std::string frame;
    renderer.render(model, frame);
    TerminalScreen terminal(SCREEN_MIN_ROWS, SCREEN_COLUMNS);
    terminal.feed("\x1b[41m\x1b[2Jgarbage everywhere\x1b[10;10Hmore");
    renderer.forget();
    frame.clear();
    renderer.render(model, frame);
    terminal.feed(frame);
    EXPECT_TRUE(shows(terminal, model));
}

// A terminal wider than 80 columns shows the first 80 as an 80-column one does and nothing
// beyond; a glyph in the last column must not make the renderer lose track of the cursor.
TEST(ScreenRenderer, WiderTerminal) {
    ScreenModel model(30);
    ScreenRenderer renderer;
    TerminalScreen terminal(30, 120);
    model.write(std::string(80, '-') + "after the wrap\n\tx");
    std::string frame;
    renderer.render(model, frame);
    terminal.feed(frame);
    EXPECT_TRUE(shows(terminal, model));
    model.write(std::string(75, 'z'));
    frame.clear();
    renderer.render(model, frame);
    terminal.feed(frame);
    EXPECT_TRUE(shows(terminal, model));
}

// NO_COLOR: not one colour sequence. No UTF-8: glyphs as their ASCII stand-ins, one byte each.
TEST(ScreenRenderer, EncodingsWithoutColourOrUtf8) {
    ScreenModel model;
    draw_screen(model, 0);
    std::string plain;
    ScreenRenderer(RenderEncoding{true, false}).render(model, plain);
    EXPECT_TRUE(colour_sequences(plain).empty()) << "a colour sequence with NO_COLOR";
    TerminalScreen terminal(SCREEN_MIN_ROWS, SCREEN_COLUMNS);
    terminal.feed(plain);
    EXPECT_TRUE(shows(terminal, model, false));

    std::string ascii;
    ScreenRenderer(RenderEncoding{false, true}).render(model, ascii);
    for (const char c : ascii) {
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "a byte beyond ASCII in the fallback";
    }
    EXPECT_NE(ascii.find(cp437_ascii(0xC9)), std::string::npos);
}

// A terminal whose own background is black is sent black as its default background, every other
// background as before, and shows the same screen.
TEST(ScreenRenderer, BlackAsTheTerminalsOwnBackground) {
    ScreenModel model;
    draw_screen(model, 0);
    model.set_attribute(0x1F);
    model.write("on blue");
    model.set_attribute(0x0F);
    model.write(" on black");
    std::string frame;
    ScreenRenderer(RenderEncoding{.black_is_default_background = true}).render(model, frame);
    EXPECT_FALSE(sends_colour(frame, 40)) << "black sent as a colour";
    EXPECT_TRUE(sends_colour(frame, 44));
    TerminalScreen terminal(SCREEN_MIN_ROWS, SCREEN_COLUMNS);
    terminal.feed(frame);
    EXPECT_TRUE(shows(terminal, model));
    EXPECT_TRUE(terminal.cell(SCREEN_MIN_ROWS - 1, SCREEN_COLUMNS - 1).default_background);
}

}  // namespace

namespace {

// One thing the game does to the console.
struct Op {
    enum Kind { COLOUR, TEXT, CLEAR, FRAME } kind;
    int attribute = 0;
    std::string text;
};

Op colour(int attribute) {
    return {Op::COLOUR, attribute, {}};
}
Op text(std::string t) {
    return {Op::TEXT, 0, std::move(t)};
}
Op clear() {
    return {Op::CLEAR, 0, {}};
}
Op frame() {
    return {Op::FRAME, 0, {}};
}

// The game's output as it reached an 80-column terminal before the screen model: text as it
// stands (glyphs as UTF-8, line ends made CR LF by the terminal's line discipline), a colour
// sequence per colour set, a clear as a clear and home.
std::string as_plain_stream(const std::vector<Op>& ops) {
    std::string out;
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::COLOUR: {
                const int fg = op.attribute & 15;
                const int bg = op.attribute >> 4;
                const auto ansi = [](int bits) {
                    return ((bits & 1) << 2) | (bits & 2) | ((bits & 4) >> 2);
                };
                out += "\x1b[" + std::to_string(((fg & 8) != 0 ? 90 : 30) + ansi(fg)) + ";" +
                       std::to_string(((bg & 8) != 0 ? 100 : 40) + ansi(bg)) + "m";
                break;
            }
            case Op::TEXT:
                for (const char c : op.text) {
                    const auto b = static_cast<unsigned char>(c);
                    if (b == '\n') {
                        out += "\r\n";
                    } else if (b == '\r' || b == '\t' || (b >= 0x20 && b < 0x7F)) {
                        out += c;
                    } else {
                        out += cp437_utf8(b);
                    }
                }
                break;
            case Op::CLEAR:
                out += "\x1b[2J\x1b[H";
                break;
            case Op::FRAME:
                break;
        }
    }
    return out;
}

}  // namespace

// On an 80 by 25 terminal the screen model shows, cell for cell and colour for colour, what the
// game's plain output showed there: wraps, exact-width lines, tabs, scrolling, clears.
TEST(ScreenRenderer, SameScreenAsThePlainStreamOnAnEightyColumnTerminal) {
    const std::string bar(80, '=');
    std::string many_lines;
    for (int i = 0; i < 40; ++i) {
        many_lines += "line " + std::to_string(i) + "\t|\n";
    }
    const std::vector<std::vector<Op>> scripts = {
        {colour(15), clear(), text("Status\n" + bar + "\n"), frame(), colour(0xC0), text(bar),
         colour(15), text("\nnext\t\ttabbed" + std::string(70, 'x') + "\xBA\xB0\xAD\n")},
        {colour(7), text(many_lines), frame(), colour(12), text("red\n\n"), frame(),
         text(many_lines.substr(0, 30))},
        {colour(0x1F), clear(), text(std::string(200, 'w') + "\r" + "over"), frame(), colour(15),
         clear(), text("Press any key to continue . . . ")},
    };
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        SCOPED_TRACE("script " + std::to_string(s));
        TerminalScreen plain(25, 80);
        plain.feed(as_plain_stream(scripts[s]));
        ScreenModel model(25);
        ScreenRenderer renderer;
        TerminalScreen drawn(25, 80);
        for (const Op& op : scripts[s]) {
            if (op.kind == Op::COLOUR) {
                model.set_attribute(op.attribute);
            } else if (op.kind == Op::TEXT) {
                model.write(op.text);
            } else if (op.kind == Op::CLEAR) {
                model.clear();
            } else {
                std::string frame;
                renderer.render(model, frame);
                drawn.feed(frame);
            }
        }
        std::string frame;
        renderer.render(model, frame);
        drawn.feed(frame);
        for (int r = 0; r < 25; ++r) {
            EXPECT_EQ(drawn.row_text(r), plain.row_text(r)) << "row " << r;
            for (int c = 0; c < 80; ++c) {
                const bool blank = plain.cell(r, c).glyph == " ";
                const int mask = blank ? 0xF0 : 0xFF;
                ASSERT_EQ(drawn.cell(r, c).attribute & mask, plain.cell(r, c).attribute & mask)
                    << "colour of cell (" << r << ", " << c << ")";
            }
        }
        EXPECT_EQ(drawn.cursor_row(), plain.cursor_row());
        EXPECT_EQ(drawn.cursor_column(), plain.cursor_column());
    }
}
