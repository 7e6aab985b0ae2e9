/*
 * Plays the console seam from queued keys and lines and records what the game does as a list of
 * events. A caller queues input with the script_ functions, runs the game code, then reads the
 * events, text, counters or transcript. Reads take from the front of a queue and throw
 * ScriptExhausted when it runs dry, except where the end of lines was announced. All functions
 * share one ScriptedConsole, so state lasts from one run to the next until reset_scripted_console.
 */
#include "platform/scripted/console_scripted.h"

#include <charconv>
#include <cmath>
#include <deque>

#include "platform/console.h"
#include "platform/input/typed_line.h"

namespace {

struct ScriptedConsole {
    std::deque<int> keys;
    std::deque<std::string> lines;
    bool lines_end = false;
    std::vector<ConsoleEvent> events;
    std::vector<std::string> descriptions;
    int colour = 15;
    int clears = 0;
    int pauses = 0;
    int slept = 0;
    std::function<void(bool)> read_hook;
    std::size_t runaway_limit = 0;
    std::function<void()> on_runaway;
    std::size_t outputs_since_read = 0;
    LineEditor editor;
};

ScriptedConsole& console() {
    static ScriptedConsole c;
    return c;
}

void count_output() {
    auto& c = console();
    // A limit of 0 turns the check off. With a limit of 3 the fourth output since the last read
    // calls on_runaway, and so does each further one until a read resets the count.
    if (++c.outputs_since_read > c.runaway_limit && c.runaway_limit != 0 && c.on_runaway) {
        c.on_runaway();
    }
}

// Reads start a new count of outputs, and the hook sees the game as it stands at the read.
void before_read(bool wants_line) {
    auto& c = console();
    c.outputs_since_read = 0;
    // Runs before the queue is looked at, so a hook may still add the key or line that this read
    // is about to take.
    if (c.read_hook) {
        c.read_hook(wants_line);
    }
}

void record_text(std::string_view text) {
    auto& c = console();
    // Counted before the check for empty text, so a loop that writes nothing but empty strings
    // still reaches the limit.
    count_output();
    if (text.empty()) {
        return;
    }
    // Joins text of the same colour into one event, so the event list does not depend on how the
    // game split its writes. Any other event in between starts a new one.
    if (!c.events.empty() && c.events.back().kind == ConsoleEvent::TEXT &&
        c.events.back().colour == c.colour) {
        c.events.back().text.append(text);
        return;
    }
    c.events.push_back({ConsoleEvent::TEXT, c.colour, std::string(text), 0});
}

// The typed line's echo, as a screen would end up showing it.
class RecordedEcho : public LineEcho {
  public:
    void typed(char glyph) override { record_text(std::string_view(&glyph, 1)); }
    void erased(int glyphs) override {
        auto& events = console().events;
        // Takes characters off the end of the recording: erased(2) turns "Name? ab" into "Name? ".
        // The newest events must hold at least that many characters of text, since pop_back needs
        // a string that is not empty. An event left empty is removed, which exposes the one before
        // it.
        for (int i = 0; i < glyphs && !events.empty(); ++i) {
            events.back().text.pop_back();
            if (events.back().text.empty()) {
                events.pop_back();
            }
        }
    }
    void ended() override { record_text("\n"); }
};

// The next scripted line, its keys edited as a console edits typed keys. False at the end of
// typed input (script_lines_end) or at a Ctrl-D on an empty line; an empty queue otherwise ends
// the run.
bool next_line(std::string& line) {
    auto& c = console();
    before_read(true);
    if (c.lines.empty()) {
        // Looked at only when the queue is empty, so lines queued before or after script_lines_end
        // are still handed out first.
        if (c.lines_end) {
            return false;
        }
        throw ScriptExhausted{};
    }
    std::string keys = c.lines.front();
    c.lines.pop_front();
    // The line end makes the editor finish the line; script_lines entries therefore need none of
    // their own.
    keys += '\n';
    std::size_t at = 0;
    RecordedEcho echo;
    return c.editor.read_line(
        line, [&] { return Key::typed(static_cast<unsigned char>(keys[at++])); }, echo);
}

}  // namespace

void set_text_color(int attribute) {
    console().colour = attribute;
}

void write_text(std::string_view text) {
    record_text(text);
}

void clear_screen() {
    auto& c = console();
    ++c.clears;
    count_output();
    c.events.push_back({ConsoleEvent::CLEAR, c.colour, {}, 0});
}

void describe_screen(std::string_view words) {
    console().descriptions.emplace_back(words);
}

void pause_screen() {
    auto& c = console();
    ++c.pauses;
    record_text(PAUSE_PROMPT);
    // Recorded before the key is read, so the read hook already sees the pause. If no key is left,
    // the exception leaves the prompt and the pause in the events without the closing line break.
    c.events.push_back({ConsoleEvent::PAUSE, c.colour, {}, 0});
    read_key();
    record_text("\n");
}

int read_key() {
    auto& c = console();
    before_read(false);
    if (c.keys.empty()) {
        throw ScriptExhausted{};
    }
    const int key = c.keys.front();
    c.keys.pop_front();
    return key;
}

std::string read_word() {
    if (auto word = first_word_of_lines(next_line)) {
        // No word before the lines ended: this throws even after script_lines_end, unlike
        // read_number, which returns an empty optional.
        return *word;
    }
    throw ScriptExhausted{};
}

std::optional<double> read_number() {
    std::string line;
    if (!next_line(line)) {
        return std::nullopt;
    }
    return parse_typed_number(line);
}

// Does not wait; the time is only added up and recorded. Sleeps count as outputs, so a loop that
// only sleeps also reaches the runaway limit.
void sleep_ms(int milliseconds) {
    auto& c = console();
    c.slept += milliseconds;
    count_output();
    c.events.push_back({ConsoleEvent::SLEEP, c.colour, {}, milliseconds});
}

void set_window_title(std::string_view title) {
    auto& c = console();
    // Titles are recorded without counting towards the runaway limit.
    c.events.push_back({ConsoleEvent::TITLE, c.colour, std::string(title), 0});
}

void script_keys(std::string_view keys) {
    for (const char k : keys) {
        // The cast keeps bytes from 0x80 up positive where char is signed: 0xE0 is queued as 224,
        // not -32.
        console().keys.push_back(static_cast<unsigned char>(k));
    }
}

void script_key_codes(const std::vector<int>& codes) {
    for (const int k : codes) {
        console().keys.push_back(k);
    }
}

void script_lines(const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
        console().lines.push_back(l);
    }
}

void set_read_hook(std::function<void(bool wants_line)> hook) {
    console().read_hook = std::move(hook);
}

void set_runaway_limit(std::size_t outputs, std::function<void()> on_runaway) {
    console().runaway_limit = outputs;
    console().on_runaway = std::move(on_runaway);
}

void script_lines_end() {
    console().lines_end = true;
}

std::size_t keys_left() {
    return console().keys.size();
}
std::size_t lines_left() {
    return console().lines.size();
}

const std::vector<ConsoleEvent>& console_events() {
    return console().events;
}

std::string console_text() {
    std::string all;
    for (const auto& e : console().events) {
        if (e.kind == ConsoleEvent::TEXT) {
            all += e.text;
        }
    }
    return all;
}

std::string console_text_since_clear() {
    std::string all;
    for (const auto& e : console().events) {
        if (e.kind == ConsoleEvent::CLEAR) {
            // Starting over at each clear leaves only the text written after the last one, or all
            // of it when there was none.
            all.clear();
        } else if (e.kind == ConsoleEvent::TEXT) {
            all += e.text;
        }
    }
    return all;
}

std::string text_in_colour(int attribute) {
    std::string all;
    for (const auto& e : console().events) {
        if (e.kind == ConsoleEvent::TEXT && e.colour == attribute) {
            all += e.text;
        }
    }
    return all;
}

int console_colour() {
    return console().colour;
}
int clear_count() {
    return console().clears;
}
int pause_count() {
    return console().pauses;
}
int total_sleep_ms() {
    return console().slept;
}

const std::vector<std::string>& screen_descriptions() {
    return console().descriptions;
}

// Drops the recording only. Queued input, the colour, the hook and the clear, pause and sleep
// totals stay as they are.
void clear_console_events() {
    console().events.clear();
    console().descriptions.clear();
}

void reset_scripted_console() {
    // Assigns into the same object, so references from console_events stay valid but see an empty
    // list. The hook and the runaway limit go too and must be set again.
    console() = ScriptedConsole{};
}

std::string console_transcript() {
    std::string out;
    // No colour shown yet, so the first text states its own. Later text repeats the mark only on a
    // change, even across other events: "Hi" in 15, a sleep of 50 and "!" in 15 give
    // {c=15}Hi{SLEEP 50}!
    int shown_colour = -1;
    for (const auto& e : console().events) {
        switch (e.kind) {
            case ConsoleEvent::TEXT:
                if (e.colour != shown_colour) {
                    out += "{c=" + std::to_string(e.colour) + "}";
                    shown_colour = e.colour;
                }
                out += e.text;
                break;
            case ConsoleEvent::CLEAR:
                out += "{CLEAR}";
                break;
            case ConsoleEvent::PAUSE:
                out += "{PAUSE}";
                break;
            case ConsoleEvent::SLEEP:
                out += "{SLEEP " + std::to_string(e.milliseconds) + "}";
                break;
            case ConsoleEvent::TITLE:
                out += "{TITLE " + e.text + "}";
                break;
        }
    }
    return out;
}
