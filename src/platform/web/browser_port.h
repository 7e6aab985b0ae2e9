#pragma once
// The page around the game: its terminal's bytes both ways, its title, and waits that leave the
// page running. The page hands its half to the module as `sarnwickPort` (page/terminal_port.js).

#include <string_view>

// Shows bytes on the page's terminal as they stand (UTF-8 text and VT control sequences).
void port_write(std::string_view bytes);

// The next byte typed on the page, waiting at most `timeout_ms` (-1: as long as it takes). While
// it waits the game is suspended and the page runs on; nothing polls. Returns BYTE_TIMEOUT when
// nothing came in time.
int port_next_byte(int timeout_ms);

// Hands the page's screen reader text the words that stand for the top `rows` rows of what the
// terminal shows from the next frame on (0 rows: none). `count` tells a new description from the
// same one, in the same words or not.
void port_describe(std::string_view words, int rows, unsigned count);

// Names the page (UTF-8 text); the page gives back its own name when the run ends.
void port_set_title(std::string_view title);

// Suspends the game for `milliseconds`; keys typed meanwhile are kept.
void port_sleep(int milliseconds);
