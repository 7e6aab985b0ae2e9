#pragma once
// The real game binary in a pseudo-terminal, played the way a player plays it: keys in, the
// terminal's screen out. Every sleep of the game is cut to a hundredth by a preloaded library,
// so the story's pacing keeps its order and the run takes seconds.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal_screen.h"

// A working directory of its own with the game's lib/ beside it at ../lib, as the game expects;
// removed at the end unless kept for a look after a failure.
class PlayDirectory {
  public:
    PlayDirectory();
    ~PlayDirectory();
    PlayDirectory(const PlayDirectory&) = delete;
    PlayDirectory& operator=(const PlayDirectory&) = delete;

    const std::string& run() const { return run_; }
    void keep() { keep_ = true; }

  private:
    std::string root_;
    std::string run_;
    bool keep_ = false;
};

// What is started: the game of the build tree unless another program is named, with the test's
// environment (no sound device, sleeps cut short), then `environment` on top of it and the
// variables named in `unset` removed.
struct GameStart {
    std::string program{};
    std::vector<std::string> arguments{};  // after the program's name
    std::vector<std::pair<std::string, std::string>> environment{};
    std::vector<std::string> unset{};
    std::string term = "xterm-256color";
    // Sleeps cut short by the preloaded library, whose sanitizer reports go to files beside the
    // working directory; off, the program sleeps as a player's does and reports on its output.
    bool sleeps_cut_short = true;
    // Standard input at its end from the start (/dev/null) instead of the terminal.
    bool input_ended = false;
    // Started as a shell starts a job: in a process group of its own in the terminal's
    // foreground, under a parent that stays in the terminal's session (so that a stop stops the
    // job) and ends as a shell sees the job end: its status, or 128 and the signal; 125 if the
    // program left keys in the terminal. job() is then the program's own process.
    bool as_job = false;
    int rows = 25;
    int columns = 80;
};

class GameInPty {
  public:
    explicit GameInPty(const std::string& working_directory, const GameStart& start = {});
    ~GameInPty();
    GameInPty(const GameInPty&) = delete;
    GameInPty& operator=(const GameInPty&) = delete;

    // Waits until one of the texts has been shown since the last text waited for (on a row that
    // output changed, or as the prompt the game waits at after new output); returns the index of
    // the one that came first, or -1 when the game showed none of them in time (or ended). What
    // was matched counts as read.
    int wait_for_any(std::initializer_list<std::string_view> texts,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
    bool wait_for(std::string_view text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // wait_for as a test's assertion: on failure it tells what the game wrote instead and what
    // the screen shows.
    ::testing::AssertionResult shows(std::string_view text);

    // Waits until the screen shows `text` (what the player sees now, whatever was written).
    bool wait_until_shown(std::string_view text,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Waits until `shows` holds of what was read (the screen, the bytes).
    bool wait_until(const std::function<bool()>& shows,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until the raw output holds `bytes` at or after `from`.
    bool wait_for_bytes(std::string_view bytes, std::size_t from = 0);

    // Takes in what the game writes for the given time.
    void read_for(std::chrono::milliseconds time);

    // The window changes size, as a player drags it: the terminal's and the program's.
    bool resize(int rows, int columns);

    // Waits for the game to end by itself, the terminal left open; returns its wait status (-1
    // if it is still running after the timeout).
    int wait_for_exit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Keys as a terminal sends them ("\r" for Enter), one at a time as typed.
    void send(std::string_view keys);
    // Keys arriving in one burst, as a paste or a slow link delivers them.
    void send_at_once(std::string_view keys);

    // Closes the terminal as a player closing its window does; waits for the game to end and
    // returns its wait status (-1 if it had to be killed).
    int hang_up();
    // Waits for the game to end, reading all it writes, and returns its wait status; a game still
    // running after ten seconds is killed, a failure of the test (-1).
    int finish();

    const TerminalScreen& screen() const { return screen_; }
    pid_t pid() const { return pid_; }
    pid_t job() const { return job_; }
    // The log written since the last text waited for: for failure messages.
    std::string unread() const;
    // The last part of the log, for failure messages.
    std::string recent(std::size_t characters = 1500) const;
    // Raw output bytes, control sequences included.
    const std::string& bytes() const { return bytes_; }
    // The terminal's local modes (termios c_lflag) as the program left them.
    unsigned local_modes() const;

  private:
    bool read_some(int timeout_ms);

    pid_t pid_ = -1;
    pid_t job_ = -1;
    int master_ = -1;
    TerminalScreen screen_;
    std::string bytes_;
    std::size_t mark_ = 0;         // where in the screen's log the next wait begins
    std::size_t fed_at_mark_ = 0;  // output bytes read when the last text was matched
};
