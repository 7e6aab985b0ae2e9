// The music stream's MP3 decoder for the page's audio worklet (sound_worklet.js), a small
// WebAssembly module of its own with no emscripten runtime: one instance plays one track. The
// worklet appends the file's bytes as they arrive (music_space), says when the last have come
// (music_end), and asks for each block of sound (music_render), which dr_mp3's frame decoder makes
// from the bytes there are, a frame at a time: the whole track is never decoded ahead.
//
// As the browser's own decoder does, the encoder's delay and padding that the first frame's LAME
// tag names are left out, so a looped track goes round without a gap. A track at another rate
// than the context's is resampled (cubic Hermite interpolation). Bytes that do not decode give
// silence; a looped track none of whose bytes decode is not gone round again.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#define DR_MP3_IMPLEMENTATION
#define DR_MP3_NO_STDIO
#define DR_MP3_FLOAT_OUTPUT
#include "dr_mp3.h"

namespace {

constexpr int BLOCK_CAPACITY = 1024;  // frames; Web Audio renders 128 at a time
// Until the last bytes have come, a frame is decoded only with this much after its start: the
// decoder finds its first frame by the headers of those that follow, and any frame is whole.
constexpr size_t AHEAD_BYTES = 16384;
// The decoder of the LAME encoder's own reference, whose output the delay in the tag is measured
// against, puts out this many samples before the first of the signal.
constexpr int DECODER_DELAY = 529;

struct Track {
    std::vector<uint8_t> bytes;  // the file as far as it has come; kept for the loop
    bool complete = false;
    bool looped = false;
    bool finished = false;
    int output_rate = 0;

    bool started = false;    // the file's start is read: first_frame and the trims
    size_t first_frame = 0;  // where each pass starts decoding: past tags and the LAME frame
    long long skip = 0;      // samples left out at the start of each pass
    long long length = -1;   // samples in a pass once trimmed; -1 when the file does not say
    int rate = 0;            // the track's sample rate, from its first frame

    drmp3dec decoder;
    size_t position = 0;           // the next byte to decode
    long long skip_left = 0;       // of this pass
    long long played_in_pass = 0;  // samples put out in this pass
    bool pass_sounded = false;     // this pass put out a sample

    float pcm[DRMP3_MAX_SAMPLES_PER_FRAME];  // the frame decoded last, interleaved
    int pcm_frames = 0;
    int pcm_at = 0;

    // The resampler's last four input frames (oldest first) and its place between the middle
    // two.
    float history[4][2] = {};
    double phase = 0;
    double step = 1;
};

Track track;
float left_block[BLOCK_CAPACITY];
float right_block[BLOCK_CAPACITY];

uint32_t big_endian(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// Past an ID3v2 tag at the file's start, and past the first frame where it is an Info (or
// Xing) frame, taking the encoder delay and padding from its LAME tag. False while too few bytes
// have come to tell.
bool read_start(Track& t) {
    const size_t size = t.bytes.size();
    const uint8_t* b = t.bytes.data();
    size_t at = 0;
    if (size < 10 && !t.complete) {
        return false;
    }
    if (size >= 10 && std::memcmp(b, "ID3", 3) == 0) {
        at = 10 + ((size_t{b[6]} & 0x7f) << 21 | (size_t{b[7]} & 0x7f) << 14 |
                   (size_t{b[8]} & 0x7f) << 7 | (size_t{b[9]} & 0x7f));
        if (b[5] & 0x10) {
            at += 10;  // a footer
        }
    }
    // Room for a frame with the longest side information, the tag's fields and the LAME part.
    constexpr size_t TAG_ROOM = 4 + 32 + 8 + 4 + 4 + 100 + 4 + 24;
    if (size < at + TAG_ROOM && !t.complete) {
        return false;
    }
    t.first_frame = std::min(at, size);
    t.started = true;
    if (size < at + TAG_ROOM) {
        return true;
    }
    const uint8_t* h = b + at;
    if (!drmp3_hdr_valid(h) || DRMP3_HDR_GET_LAYER(h) != 1 || DRMP3_HDR_IS_FREE_FORMAT(h)) {
        return true;
    }
    const bool mono = DRMP3_HDR_IS_MONO(h);
    const size_t side = DRMP3_HDR_TEST_MPEG1(h) ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const uint8_t* tag = h + 4 + side;
    if (std::memcmp(tag, "Info", 4) != 0 && std::memcmp(tag, "Xing", 4) != 0) {
        return true;
    }
    t.first_frame = at + size_t(drmp3_hdr_frame_bytes(h, 0) + drmp3_hdr_padding(h));
    const uint32_t flags = big_endian(tag + 4);
    const uint8_t* field = tag + 8;
    long long frames = -1;
    if (flags & 1) {
        frames = big_endian(field);
        field += 4;
    }
    field += (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (std::memcmp(field, "LAME", 4) == 0 || std::memcmp(field, "Lavc", 4) == 0 ||
        std::memcmp(field, "Lavf", 4) == 0) {
        const int delay = (field[21] << 4) | (field[22] >> 4);
        const int padding = ((field[22] & 0x0f) << 8) | field[23];
        t.skip = delay + DECODER_DELAY;
        if (frames >= 0) {
            t.length = std::max(0LL, frames * drmp3_hdr_frame_samples(h) - delay - padding);
        }
    }
    return true;
}

void start_pass(Track& t) {
    drmp3dec_init(&t.decoder);
    t.position = t.first_frame;
    t.skip_left = t.skip;
    t.played_in_pass = 0;
    t.pass_sounded = false;
    t.pcm_frames = t.pcm_at = 0;
}

// Decodes the next frame that has sound into pcm. False when there is none yet (bytes still on
// their way) or any more (finished set).
bool decode_frame(Track& t) {
    if (t.finished) {
        return false;
    }
    if (!t.started) {
        if (!read_start(t)) {
            return false;
        }
        start_pass(t);
    }
    for (;;) {
        const size_t available = t.bytes.size() - t.position;
        const bool pass_over = available == 0 || (t.length >= 0 && t.played_in_pass >= t.length);
        if (pass_over && t.complete) {
            if (t.looped && t.pass_sounded) {
                start_pass(t);
                continue;
            }
            t.finished = true;
            return false;
        }
        if (pass_over || (!t.complete && available < AHEAD_BYTES)) {
            return false;
        }
        drmp3dec_frame_info info;
        const int count =
            drmp3dec_decode_frame(&t.decoder, t.bytes.data() + t.position,
                                  int(std::min<size_t>(available, 1 << 30)), t.pcm, &info);
        if (info.frame_bytes <= 0) {
            // Not a frame in what is left: the last bytes are cut short.
            t.position = t.bytes.size();
            continue;
        }
        t.position += size_t(info.frame_bytes);
        if (count <= 0) {
            continue;
        }
        if (t.rate == 0) {
            t.rate = info.hz;
            t.step = double(t.rate) / t.output_rate;
        }
        if (info.channels == 1) {
            for (int i = count - 1; i >= 0; --i) {
                t.pcm[2 * i] = t.pcm[2 * i + 1] = t.pcm[i];
            }
        }
        int from = int(std::min<long long>(t.skip_left, count));
        t.skip_left -= from;
        int to = count;
        if (t.length >= 0) {
            to = int(std::min<long long>(to, from + (t.length - t.played_in_pass)));
        }
        if (to <= from) {
            continue;
        }
        t.played_in_pass += to - from;
        t.pass_sounded = true;
        t.pcm_at = from;
        t.pcm_frames = to;
        return true;
    }
}

// The next frame of the track at its own rate; false (and silence) when there is none.
bool next_frame(Track& t, float& left, float& right) {
    if (t.pcm_at >= t.pcm_frames && !decode_frame(t)) {
        left = right = 0;
        return false;
    }
    left = t.pcm[2 * t.pcm_at];
    right = t.pcm[2 * t.pcm_at + 1];
    ++t.pcm_at;
    return true;
}

float hermite(float y0, float y1, float y2, float y3, float x) {
    const float c1 = 0.5f * (y2 - y0);
    const float c2 = y0 - 2.5f * y1 + 2 * y2 - 0.5f * y3;
    const float c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
    return ((c3 * x + c2) * x + c1) * x + y1;
}

// Fills the blocks with `count` frames; the number of them that came from the track.
int render(Track& t, int count) {
    int sounded = 0;
    int i = 0;
    if (t.rate == 0 || t.rate == t.output_rate) {
        while (i < count) {
            if (t.pcm_at >= t.pcm_frames && !decode_frame(t)) {
                break;
            }
            if (t.rate != 0 && t.rate != t.output_rate) {
                break;  // the first frame says the track is at another rate
            }
            const int n = std::min(count - i, t.pcm_frames - t.pcm_at);
            for (int k = 0; k < n; ++k) {
                left_block[i + k] = t.pcm[2 * (t.pcm_at + k)];
                right_block[i + k] = t.pcm[2 * (t.pcm_at + k) + 1];
            }
            t.pcm_at += n;
            i += n;
            sounded += n;
        }
    }
    if (t.rate != 0 && t.rate != t.output_rate) {
        for (; i < count; ++i) {
            while (t.phase >= 1) {
                std::memmove(t.history[0], t.history[1], sizeof(float) * 2 * 3);
                if (!next_frame(t, t.history[3][0], t.history[3][1]) && t.finished) {
                    break;
                }
                t.phase -= 1;
            }
            if (t.phase >= 1) {
                break;
            }
            const float x = float(t.phase);
            left_block[i] =
                hermite(t.history[0][0], t.history[1][0], t.history[2][0], t.history[3][0], x);
            right_block[i] =
                hermite(t.history[0][1], t.history[1][1], t.history[2][1], t.history[3][1], x);
            t.phase += t.step;
            ++sounded;
        }
    }
    std::fill(left_block + i, left_block + count, 0.0f);
    std::fill(right_block + i, right_block + count, 0.0f);
    return sounded;
}

}  // namespace

extern "C" {

// A new track for a context at `output_rate`, gone round again at its end when `looped`.
__attribute__((export_name("music_start"))) void music_start(int output_rate, bool looped) {
    track = Track();
    track.output_rate = output_rate > 0 ? output_rate : 44100;
    track.looped = looped;
}

// Room for the file's next `count` bytes, to be written there before any other call.
__attribute__((export_name("music_space"))) uint8_t* music_space(int count) {
    const size_t had = track.bytes.size();
    track.bytes.resize(had + size_t(std::max(count, 0)));
    return track.bytes.data() + had;
}

// The file's whole size when the server says it: the bytes are kept in one piece from the start.
__attribute__((export_name("music_expect"))) void music_expect(int size) {
    if (size > 0) {
        track.bytes.reserve(size_t(size));
    }
}

// The file's last bytes have come.
__attribute__((export_name("music_end"))) void music_end() {
    track.complete = true;
}

__attribute__((export_name("music_left"))) float* music_left() {
    return left_block;
}

__attribute__((export_name("music_right"))) float* music_right() {
    return right_block;
}

__attribute__((export_name("block_capacity"))) int block_capacity() {
    return BLOCK_CAPACITY;
}

// The next `count` frames (at most block_capacity()) into music_left() and music_right(): how
// many came from the track, the rest silence (the bytes not here yet); -1 once the track is over.
__attribute__((export_name("music_render"))) int music_render(int count) {
    count = std::clamp(count, 0, BLOCK_CAPACITY);
    const int sounded = render(track, count);
    return sounded == 0 && track.finished ? -1 : sounded;
}
}
