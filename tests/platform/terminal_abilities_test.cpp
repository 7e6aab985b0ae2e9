// Back-colour erase as the terminal database tells it: a terminal named "screen" (GNU screen's
// default) lacks it, so the renderer must paint blanks there; xterm has it, so its frames stay as
// small as they are; a name the database does not know counts as lacking it.

#include "platform/posix/terminal_abilities.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

struct EraseCase {
    const char* term;
    bool erases_in_colour;
};

TEST(TerminalAbilities, BackColourEraseFromTheTerminalDatabase) {
    const char* saved = getenv("TERM");
    const std::optional<std::string> before =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    const EraseCase cases[] = {
        {"xterm", true},
        {"xterm-256color", true},
        {"screen", false},
        {"screen-256color", false},
        {"no-such-terminal-anywhere", false},
    };
    for (const EraseCase& c : cases) {
        setenv("TERM", c.term, 1);
        EXPECT_EQ(terminal_erases_in_background_colour(STDOUT_FILENO), c.erases_in_colour)
            << "TERM=" << c.term;
    }
    if (before) {
        setenv("TERM", before->c_str(), 1);
    } else {
        unsetenv("TERM");
    }
}

}  // namespace
