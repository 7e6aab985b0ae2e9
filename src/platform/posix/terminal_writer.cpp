/*
 * Gathers translated text, colour changes and control sequences in one process-wide buffer, which
 * a flush hands to a file descriptor or a sink. Setting a colour only records it; the escape is
 * added when text, a clear or an explicit request needs it. Text flushes by itself once the buffer
 * is large, so callers must flush to make smaller output appear.
 */
#include "platform/posix/terminal_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/screen/cp437.h"

namespace {

// Beyond this much pending output a flush is forced; one screen is far smaller.
constexpr std::size_t FLUSH_THRESHOLD = 1 << 16;

// The console's own start attribute: grey on black.
constexpr int START_ATTRIBUTE = 7;

struct Writer {
    int fd = STDOUT_FILENO;
    WriterSink sink = nullptr;
    TerminalEncoding encoding{false, false, false};
    std::string buffer;
    int attribute = START_ATTRIBUTE;
    int shown_attribute = -1;  // what the terminal was last told; -1 unknown
    TerminalOutputCounters counters;
};

// Never destroyed: the exit handlers flush it after static objects are gone.
Writer& writer() {
    static Writer* const w = new Writer;
    return *w;
}

// Console colour bits (1 blue, 2 green, 4 red) as an ANSI colour number (1 red, 2 green, 4 blue).
int ansi_colour(int bits) {
    // Green keeps its place while blue and red swap ends: 3 (blue and green) gives 4 | 2 = 6. The
    // intensity bit 8 is dropped here and handled by the caller.
    return ((bits & 1) << 2) | (bits & 2) | ((bits & 4) >> 2);
}

// The low four bits are the foreground, the next four the background; bit 8 of either picks the
// bright range. 0x1E gives 90 + 3 and 40 + 4, so "93;44".
void append_sgr(std::string& out, int attribute) {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x0F;
    out += "\x1b[";
    out += std::to_string(((fg & 8) != 0 ? 90 : 30) + ansi_colour(fg));
    out += ';';
    out += std::to_string(((bg & 8) != 0 ? 100 : 40) + ansi_colour(bg));
    out += 'm';
}

void bring_colour_up_to_date() {
    auto& w = writer();
    // Attributes are kept within 0 to 255, so the unknown value -1 never matches and forces the
    // escape out.
    if (!w.encoding.colours || w.shown_attribute == w.attribute) {
        return;
    }
    append_sgr(w.buffer, w.attribute);
    w.shown_attribute = w.attribute;
}

bool is_kept_control(unsigned char b) {
    return b == '\t' || b == '\n' || b == '\r';
}

bool is_plain(unsigned char b) {
    return (b >= 0x20 && b < 0x7F) || is_kept_control(b);
}

void flush_if_large() {
    if (writer().buffer.size() >= FLUSH_THRESHOLD) {
        writer_flush();
    }
}

}  // namespace

// Does not touch the buffer: bytes still pending go to the new destination, so flush first if they
// belong to the old one.
void writer_configure(int fd, TerminalEncoding encoding) {
    auto& w = writer();
    w.fd = fd;
    w.sink = nullptr;
    if (!encoding.escapes) {
        encoding.colours = false;
    }
    w.encoding = encoding;
    w.shown_attribute = -1;
}

void writer_configure_sink(WriterSink sink, TerminalEncoding encoding) {
    writer_configure(-1, encoding);
    // Set after writer_configure, which clears the sink.
    writer().sink = sink;
}

const TerminalEncoding& writer_encoding() {
    return writer().encoding;
}

void writer_set_colour(int attribute) {
    writer().attribute = attribute & 0xFF;
}

void writer_text(std::string_view text) {
    if (text.empty()) {
        return;
    }
    bring_colour_up_to_date();
    auto& w = writer();
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && is_plain(static_cast<unsigned char>(text[run]))) {
            ++run;
        }
        // Plain bytes are copied as a run; the byte that ends it is translated on its own as a
        // glyph, and the scan resumes after it.
        w.buffer.append(text.substr(i, run - i));
        if (run == text.size()) {
            break;
        }
        const auto glyph = static_cast<unsigned char>(text[run]);
        if (w.encoding.utf8) {
            w.buffer.append(cp437_utf8(glyph));
        } else {
            w.buffer += cp437_ascii(glyph);
        }
        i = run + 1;
    }
    flush_if_large();
}

void writer_apply_colour() {
    bring_colour_up_to_date();
}

void writer_clear() {
    auto& w = writer();
    if (!w.encoding.escapes) {
        return;
    }
    // Must precede the erase, which fills the screen with the background colour then in force.
    bring_colour_up_to_date();
    w.buffer += "\x1b[2J\x1b[H";
}

// Colour changes inside the sequence are not tracked, so shown_attribute would no longer match the
// terminal.
void writer_control(std::string_view sequence) {
    if (writer().encoding.escapes) {
        writer().buffer.append(sequence);
    }
}

void writer_title(std::string_view title) {
    auto& w = writer();
    if (!w.encoding.escapes) {
        return;
    }
    w.buffer += "\x1b]0;";
    w.buffer += cp437_printable(title, w.encoding.utf8);
    w.buffer += '\x07';
}

void writer_flush() {
    auto& w = writer();
    if (w.sink != nullptr) {
        if (!w.buffer.empty()) {
            // The view points into the buffer cleared below, so a sink must not keep it after
            // returning.
            w.sink(w.buffer);
            ++w.counters.write_calls;
            w.counters.bytes += w.buffer.size();
        }
        w.buffer.clear();
        return;
    }
    std::size_t done = 0;
    while (done < w.buffer.size()) {
        // At most 1 GiB a call: the count is an unsigned int in some C libraries.
        const auto chunk =
            static_cast<unsigned>(std::min<std::size_t>(w.buffer.size() - done, 1u << 30));
        const ssize_t n = ::write(w.fd, w.buffer.data() + done, chunk);
        ++w.counters.write_calls;
        if (n < 0) {
            if (errno == EINTR) {
                // Retries from the same offset; the interrupted call has already been counted.
                continue;
            }
            break;  // the terminal is gone; its output with it
        }
        w.counters.bytes += static_cast<std::uint64_t>(n);
        done += static_cast<std::size_t>(n);
    }
    // Also drops whatever a failed write left unsent, so a later flush does not retry it.
    w.buffer.clear();
}

void writer_count_frame(std::size_t bytes, int write_calls) {
    writer().counters.bytes += bytes;
    writer().counters.write_calls += static_cast<std::uint64_t>(write_calls);
}

TerminalOutputCounters terminal_output_counters() {
    return writer().counters;
}

void reset_terminal_output_counters() {
    writer().counters = {};
}
