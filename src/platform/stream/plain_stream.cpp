/*
 * Text gathers in one shared buffer and goes to the sink on a flush or once the backlog reaches
 * the threshold. Plain bytes are copied in runs, the others translated one at a time. Call
 * plain_stream_to first: without a sink a flush discards the text.
 */
#include "platform/stream/plain_stream.h"

#include <string>

#include "platform/screen/cp437.h"

namespace {

// Beyond this much pending output the sink gets it at once; one screen is far smaller.
constexpr std::size_t FLUSH_THRESHOLD = 1 << 16;

struct Stream {
    StreamSink sink = nullptr;
    bool utf8 = false;
    std::string buffer;
};

// Never destroyed: the exit handlers flush it after static objects are gone.
Stream& stream() {
    static Stream* const s = new Stream;
    return *s;
}

// DEL (0x7F), the other control bytes and everything from 0x80 up fail this test and are
// translated as glyphs.
bool is_plain(unsigned char b) {
    return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r';
}

void flush_if_large() {
    if (stream().buffer.size() >= FLUSH_THRESHOLD) {
        plain_stream_flush();
    }
}

}  // namespace

void plain_stream_to(StreamSink sink, bool utf8) {
    auto& s = stream();
    s.sink = sink;
    s.utf8 = utf8;
    s.buffer.clear();
}

void plain_stream_text(std::string_view text) {
    auto& s = stream();
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && is_plain(static_cast<unsigned char>(text[run]))) {
            ++run;
        }
        // For "ab", a glyph, then "c", this copies "ab"; a glyph at the front gives an empty run.
        s.buffer.append(text.substr(i, run - i));
        if (run == text.size()) {
            break;
        }
        const auto glyph = static_cast<unsigned char>(text[run]);
        if (s.utf8) {
            s.buffer.append(cp437_utf8(glyph));
        } else {
            s.buffer += cp437_ascii(glyph);
        }
        i = run + 1;
    }
    flush_if_large();
}

void plain_stream_erase(int glyphs) {
    for (int i = 0; i < glyphs; ++i) {
        // Queued behind the pending text, so the erasure reaches the sink after the glyphs it
        // removes.
        stream().buffer += "\b \b";
    }
    flush_if_large();
}

void plain_stream_flush() {
    auto& s = stream();
    if (!s.buffer.empty() && s.sink != nullptr) {
        s.sink(s.buffer);
    }
    s.buffer.clear();
}
