// The program's arguments, answered before any terminal is taken over.

#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace {

const ProgramGuide POSIX_GUIDE{"the text terminal", "the manual: man 6 sarnwick"};
const ProgramGuide WINDOWS_GUIDE{"the console", "README.txt, beside sarnwick.exe", "/?"};

// Catches: the game started (taking over the terminal) for an argument it does not know, a
// usage error reported as success or on standard output, a wrong argument missing from the
// message, and a terminal steered by control characters echoed back.
TEST(CommandLine, AnythingButTheThreeOptionsIsAUsageError) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--verbose"}, "sarnwick: unknown argument '--verbose'; try 'sarnwick --help'\n"},
        {{"-h"}, "sarnwick: unknown argument '-h'; try 'sarnwick --help'\n"},
        {{""}, "sarnwick: unknown argument ''; try 'sarnwick --help'\n"},
        {{"--version", "x"}, "sarnwick: unknown argument 'x'; try 'sarnwick --help'\n"},
        {{"--help", "--help"}, "sarnwick: unknown argument '--help'; try 'sarnwick --help'\n"},
        {{"--speech", "--help"}, "sarnwick: unknown argument '--help'; try 'sarnwick --help'\n"},
        {{"--Speech"}, "sarnwick: unknown argument '--Speech'; try 'sarnwick --help'\n"},
        {{"\x1b]2;pwned\x07"}, "sarnwick: unknown argument '?]2;pwned?'; try 'sarnwick --help'\n"},
        {{"/?"}, "sarnwick: unknown argument '/?'; try 'sarnwick --help'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const CommandLineAnswer answer = read_command_line(c.arguments, ".", POSIX_GUIDE);
        EXPECT_FALSE(answer.play);
        EXPECT_EQ(answer.exit_status, 2);
        EXPECT_EQ(answer.err, c.message);
        EXPECT_EQ(answer.out, "");
    }
}

// Catches: a version other than the build's, help that does not say where the saves are or
// names another platform's screen and manual or leaves out --speech, and no arguments or
// --speech not starting the game (with speech only for --speech).
TEST(CommandLine, VersionHelpAndNoArguments) {
    const CommandLineAnswer version = read_command_line({"--version"}, ".", POSIX_GUIDE);
    EXPECT_FALSE(version.play);
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out, "Sarnwick " SARNWICK_VERSION "\n");

    const CommandLineAnswer help =
        read_command_line({"--help"}, "/home/ann/.local/share/sarnwick", POSIX_GUIDE);
    EXPECT_FALSE(help.play);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("game for the text terminal.\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Saved games: /home/ann/.local/share/sarnwick\n"), std::string::npos);
    EXPECT_NE(help.out.find("More in the manual: man 6 sarnwick\n"), std::string::npos);
    EXPECT_NE(
        read_command_line({"--help"}, "", POSIX_GUIDE).out.find("Saved games: none can be found"),
        std::string::npos);
    EXPECT_NE(read_command_line({"--help"}, ".", POSIX_GUIDE)
                  .out.find("Saved games: the folder the game is started from"),
              std::string::npos);

    EXPECT_TRUE(read_command_line({}, ".", POSIX_GUIDE).play);
    EXPECT_FALSE(read_command_line({}, ".", POSIX_GUIDE).speech);
    const CommandLineAnswer speech = read_command_line({"--speech"}, ".", POSIX_GUIDE);
    EXPECT_TRUE(speech.play);
    EXPECT_TRUE(speech.speech);
    EXPECT_NE(help.out.find("Usage: sarnwick [--speech | --help | --version]\n"),
              std::string::npos);
    EXPECT_NE(help.out.find("--speech: "), std::string::npos) << help.out;

    const std::string windows =
        read_command_line({"--help"}, "C:\\Users\\Zoë\\AppData\\Roaming\\Sarnwick", WINDOWS_GUIDE)
            .out;
    EXPECT_NE(windows.find("game for the console.\n"), std::string::npos) << windows;
    EXPECT_NE(windows.find("Saved games: C:\\Users\\Zoë\\AppData\\Roaming\\Sarnwick\n"),
              std::string::npos);
    EXPECT_NE(windows.find("More in README.txt, beside sarnwick.exe\n"), std::string::npos);
    EXPECT_EQ(windows.find("terminal"), std::string::npos) << windows;
    EXPECT_EQ(windows.find("man 6"), std::string::npos) << windows;
}

// Catches "/?", the way Windows programs are asked for help, refused where it is the platform's
// way: it answers as --help does, and with anything after it is a usage error naming that.
TEST(CommandLine, ThePlatformsOwnWayToAskForHelp) {
    const CommandLineAnswer help = read_command_line({"/?"}, "C:\\Saves", WINDOWS_GUIDE);
    EXPECT_FALSE(help.play);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out, read_command_line({"--help"}, "C:\\Saves", WINDOWS_GUIDE).out);
    const CommandLineAnswer twice = read_command_line({"/?", "x"}, "C:\\Saves", WINDOWS_GUIDE);
    EXPECT_EQ(twice.exit_status, 2);
    EXPECT_EQ(twice.err, "sarnwick: unknown argument 'x'; try 'sarnwick --help'\n");
}

}  // namespace
