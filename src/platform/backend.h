#pragma once
// What a backend owes the game. The game calls only the seams beside this file (console.h,
// files.h, sound.h, random.h) and platform_locations(); a backend is the set of definitions of
// them that one program links. Every backend is held to the same contracts, written in each seam;
// none is told apart by the game.
//
// A backend provides:
//
// - The console. Either the definition of console_front_start() (screen/console_front.h), which
//   takes the terminal over on first use and hands the front a ConsoleCore over the backend's
//   ConsolePort (console_port.h: present a ScreenModel, show the small-screen notice, read keys,
//   tell the size, sleep, name the window, end the run at end of input), or, where its output is
//   no screen, the plain stream's sink (stream/plain_stream.h) and a port for its keys. A key is
//   one Key (input/key.h) from the port to the seam; a port that reads VT bytes decodes them with
//   decode_key (input/terminal_keys.h); a port whose terminal reads VT control sequences derives
//   from VtPort (screen/vt_port.h) and only writes the renderer's frames. The pause, keys and
//   typed lines are read by ConsoleReading (input/typed_line.h) in every console; a backend does
//   not edit lines itself. Or, for tests, every function of console.h directly
//   (scripted/console_scripted.cpp).
// - The save files: read_save_file and write_save_file (files.h), whole files moved safely in the
//   save folder that platform_locations() names.
// - The locations: platform_locations() (locations/locations.h), the facts gathered from the
//   system and the choice left to choose_locations, the same for all.
// - The sound device: create_sound_device() (sound.h). The SDL device (sound/sound_sdl.cpp) asks
//   only for the library loading of sound/sound_libraries.h; a backend may instead define the
//   engines itself (the page's Web Audio), or stay silent.
// - The random draw: random_below and seed_random_from_clock (random.h).
//
// How the build picks one (platform/CMakeLists.txt): the program links sarnwick_game with
// platform_backend, which is the POSIX backend (posix/, screen/, stream/, sound/ with
// posix/sound_libraries_posix.cpp), the Windows backend when WIN32 (windows/ in place of posix/),
// or the page's when EMSCRIPTEN (web/). The game's tests link platform_scripted
// (scripted/: queued keys and lines, captured output, recorded sound, scripted draws) with the
// real save files. platform_neutral (screen/, stream/, input/) serves them all.
