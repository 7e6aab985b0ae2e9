#pragma once
// The console seam. The game reaches the terminal only through these functions; the backend a
// program links defines them (backend.h): the POSIX terminal, the Windows console, the page's
// terminal, each through the console front, or the scripted console in tests.
// Text is code page 437 bytes; colours are console attributes (low nibble foreground, high
// nibble background).

#include <optional>
#include <string>
#include <string_view>

// Sets the attribute for everything written from now on; it stays until the next call.
void set_text_color(int attribute);

// Writes text as it stands (code page 437 bytes; line ends and tabs are kept).
void write_text(std::string_view text);

// Clears the whole screen and puts the cursor at the top left.
void clear_screen();

// Says in words what the screen shows, written since the last clear (the map: where the player
// stands and what lies around), for a player who listens; the screen is unchanged. The words
// stand for those rows until the next clear; a backend whose page has a screen reader's text
// (the browser's) hands them to it in place of the rows, the others keep them unheard.
void describe_screen(std::string_view words);

// Prints "Press any key to continue . . . ", waits for one key (consumed), ends the line.
void pause_screen();

// The codes read_key returns for the arrow keys: 0x100 plus the console's scan code, so one key
// press is one code and none of them is the code of a character (those are 0 to 255).
inline constexpr int KEY_UP = 0x148;
inline constexpr int KEY_DOWN = 0x150;
inline constexpr int KEY_RIGHT = 0x14D;
inline constexpr int KEY_LEFT = 0x14B;
// Codes at or above this stand for keys that type no character.
inline constexpr int FIRST_NON_CHARACTER_KEY = 0x100;

// Waits for one key without echo and returns its code: a code page 437 character (0 to 255) or
// one of the arrow codes above, one code per key press. Lone Esc is 27.
// At end of input the run ends cleanly; this never returns then.
int read_key();

// Reads typed lines (echoed, editable) until one holds a word; returns its first word. The rest
// of that line is discarded. At end of input the run ends cleanly; this never returns then.
std::string read_word();

// Reads one typed line and parses it whole as a decimal number. Empty, non-numeric, or end of
// input: nullopt (end of input then ends the run at the next key read).
std::optional<double> read_number();

// Waits the given milliseconds; pending output is shown first. Keys pressed meanwhile are kept.
void sleep_ms(int milliseconds);

// Names the window; the backend restores the previous name when the program ends.
void set_window_title(std::string_view title);

// The program's answer to its arguments (--help, --version, a usage error), UTF-8, written before
// any game starts: `out` to standard output, `err` to standard error, a console showing every
// character whatever its code page. False when `out` could not be written whole.
bool write_program_answer(const std::string& out, const std::string& err);

// How --help names where the game plays and where a player reads more: "the text terminal" and
// the manual page on POSIX; "the console" and the README.txt beside the program on Windows. A
// platform whose programs are asked for help another way names that way too ("/?" on Windows).
struct ProgramGuide {
    const char* plays_in;
    const char* more;
    const char* asks_for_help = nullptr;
};
ProgramGuide program_guide();
