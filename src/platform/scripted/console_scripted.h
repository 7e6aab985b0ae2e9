#pragma once
// Control of the scripted console, the backend that tests link: keys and typed lines come from
// queues, and everything the game writes is captured with its colour. Clears, pauses and sleeps
// are recorded and never waited for. A read that finds its queue empty throws ScriptExhausted,
// which ends the scripted run as end of input ends a real one.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptExhausted {};

struct ConsoleEvent {
    enum Kind { TEXT, CLEAR, PAUSE, SLEEP, TITLE };
    Kind kind;
    int colour;        // attribute in force when the event happened
    std::string text;  // TEXT: the bytes written (adjacent writes in one colour are merged)
    int milliseconds;  // SLEEP
};

// Appends keys: every byte of `keys` is one key code.
void script_keys(std::string_view keys);
// Appends key codes given as numbers (an arrow key is one code: KEY_UP and the others).
void script_key_codes(const std::vector<int>& codes);
// Appends typed lines (without their line ends); an empty string is an empty line.
void script_lines(const std::vector<std::string>& lines);
// Marks the end of typed input: once the queued lines are used up, read_number sees end of input
// instead of throwing.
void script_lines_end();
// Keys and lines not yet consumed.
std::size_t keys_left();
std::size_t lines_left();

const std::vector<ConsoleEvent>& console_events();
// All text written so far, colours left out; pause prompts included.
std::string console_text();
// The text written since the last clear.
std::string console_text_since_clear();
// Everything written while the given attribute was in force.
std::string text_in_colour(int attribute);
// The attribute currently set.
int console_colour();
int clear_count();
int pause_count();
int total_sleep_ms();
// The words of every describe_screen so far, in order; they are no part of the events.
const std::vector<std::string>& screen_descriptions();
// Forgets the captured events and descriptions (the queues and the colour stay).
void clear_console_events();
// Back to the state at program start: empty queues, no events, no hooks, the colour 15.
void reset_scripted_console();
// Renders the captured events as readable text: colour changes as {c=12}, clears as {CLEAR},
// sleeps as {SLEEP n}, pauses as {PAUSE}. Golden screens compare this form.
std::string console_transcript();

// For long randomised runs. The read hook runs before every key or typed line is taken from its
// queue (`wants_line` tells which), so a run can check the game between reads and queue input on
// demand; it may throw ScriptExhausted to end the run. An empty function removes it.
void set_read_hook(std::function<void(bool wants_line)> hook);
// Calls `on_runaway` when more than `outputs` texts, clears and sleeps happen between two reads:
// the game is looping without asking for input. 0 turns the check off.
void set_runaway_limit(std::size_t outputs, std::function<void()> on_runaway);
