#pragma once
// The real game binary in a pseudo-terminal, played the way a player plays it: keys in, the
// terminal's screen out. Every sleep of the game is cut to a hundredth by a preloaded library,
// so the story's pacing keeps its order and the run takes seconds.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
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
    std::string program;
    std::vector<std::string> arguments;  // after the program's name
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> unset;
};

class GameInPty {
  public:
    static constexpr int ROWS = 25;
    static constexpr int COLUMNS = 80;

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

    // Takes in what the game writes for the given time.
    void read_for(std::chrono::milliseconds time);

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

    const TerminalScreen& screen() const { return screen_; }
    pid_t pid() const { return pid_; }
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
    int master_ = -1;
    TerminalScreen screen_{ROWS, COLUMNS};
    std::string bytes_;
    std::size_t mark_ = 0;         // where in the screen's log the next wait begins
    std::size_t fed_at_mark_ = 0;  // output bytes read when the last text was matched
};
