#pragma once
// The console seam (console.h) for a backend that draws through a console core on a screen and
// writes the plain stream elsewhere (a pipe, a file, a terminal without control sequences). This
// file defines the seam's functions; the backend defines console_front_start(), which takes the
// terminal over on first use and hands over the core, or the stream's sink and its port's input.

#include <string_view>

#include "platform/screen/console_core.h"
#include "platform/stream/plain_stream.h"

// Colours are wanted unless NO_COLOR is set to something (set but empty counts as unset).
bool colours_wanted_by_environment();

// Run before every seam operation; does nothing after the first call.
void console_front_start();

void console_front_use_core(ConsoleCore& core);

// The plain stream: text to `sink` (UTF-8 or ASCII glyphs), keys, sleeps and the end of input
// from `input` (its read_key with no timeout, its sleep_ms, its end_of_input; redraws are of no
// use to a stream and are passed over). `echo`: the input is a terminal in key mode, so typed
// lines are echoed into the stream; input from a pipe or a file is not.
void console_front_use_stream(ConsolePort& input, StreamSink sink, bool utf8, bool echo);

// Sends out what is waiting: a frame of the core, or the stream's buffer.
void console_front_flush();
