/*
 * Plays one seeded game in-process by answering each read the game makes. The read hook gathers
 * what was written since the previous read, tallies it, works out which screen is showing, checks
 * the invariants, and then queues a key or a line suited to that screen. All state sits in one Run
 * reached through a global pointer, because the hooks and the signal handler carry no context. The
 * run ends by an exception thrown through the game, and a flag tells a spent key budget from a
 * failure. Hooks must be installed after that pointer is set and removed before it is cleared.
 */
#include "soak_run.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string_view>
#include <tuple>
#include <vector>

#include "audio/music.h"
#include "combat/monster.h"
#include "invariants.h"
#include "platform/console.h"
#include "platform/scripted/console_scripted.h"
#include "platform/scripted/random_scripted.h"
#include "platform/scripted/sound_recording.h"
#include "player/player.h"
#include "shell/title_menu.h"
#include "story/story.h"
#include "world/area.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Outputs or draws between two reads beyond these mean the game loops without asking for input
// (the longest real screen, the about text typed out, is a few thousand outputs).
constexpr std::size_t RUNAWAY_OUTPUTS = 200000;
constexpr long RUNAWAY_DRAWS = 200000;
// A read must follow a read within this many seconds (a generous bound under the sanitizers).
constexpr unsigned HANG_SECONDS = 60;

// What the last output shows the game to be waiting for, which decides the keys worth pressing.
// OTHER covers a screen that no prompt matches, and such a screen still gets a mix of common keys.
enum class Screen {
    OTHER,
    TITLE,
    TITLE_OPTIONS,
    SOUND_OPTIONS,
    CLASS_CHOICE,
    CLASS_INFO,
    MAP,
    COMMAND_MENU,
    HELP_MENU,
    SLOT,
    BATTLE,
    STORE_TOP,
    STORE_SLOT,
    INVENTORY_TOP,
    INVENTORY_SLOT,
    DROP_CONFIRM,
    PAUSE,
};

// The prompt that ends a screen, and the screen it names; the latest one written wins.
struct Prompt {
    // Matched letter for letter against the game's output, so rewording a prompt in the game turns
    // its screen into OTHER until this table follows.
    std::string_view text;
    Screen screen;
};

constexpr std::array<Prompt, 20> prompts = {{
    {"Esc)Quit - ", Screen::TITLE},
    {"2)Credits 3)About 0)Main Menu - ", Screen::TITLE_OPTIONS},
    {"3)Music Volume 0)Main Menu - ", Screen::SOUND_OPTIONS},
    {"3)Music Volume 0)Back - ", Screen::SOUND_OPTIONS},
    {"Please select a character class number...", Screen::CLASS_CHOICE},
    {"1)Warrior 2)Wizard 3)Summoner: ", Screen::CLASS_INFO},
    {"5)Options  =", Screen::MAP},
    {"Can't go that way.\n", Screen::MAP},
    {"4)Load 9)Sound Options", Screen::COMMAND_MENU},
    {"4) about SRWK 5) Read Intro\n", Screen::HELP_MENU},
    {"Slot 1 or Slot 2? ", Screen::SLOT},
    {"5)Run: ", Screen::BATTLE},
    {"i)Inv: ", Screen::BATTLE},
    {"2) Sell? 0 to Exit: ", Screen::STORE_TOP},
    {"Or press 0 to Exit. ", Screen::STORE_SLOT},
    {"What would you like to sell? 0 to Exit: ", Screen::STORE_SLOT},
    {"2) Drop 0) Exit ", Screen::INVENTORY_TOP},
    {"Equip/Use? 0 to Exit ", Screen::INVENTORY_SLOT},
    {"Drop? 0 to Exit ", Screen::INVENTORY_SLOT},
    {"(y)es or (n)o? ", Screen::DROP_CONFIRM},
}};

// The position here is the bit number in SoakTally::areas: AREA_SOUTH_MIRTH is bit 0 and
// AREA_GARDENS bit 8, so all nine give 1ff. Reordering changes the meaning of the printed mask.
constexpr std::array<double, 9> areas = {AREA_SOUTH_MIRTH, AREA_CHURCH,     AREA_STORE,
                                         AREA_FOREST,      AREA_MIRTH_CITY, AREA_CASTLE,
                                         AREA_THRONE_ROOM, AREA_VALENTIA,   AREA_GARDENS};

// Everything one run knows. It lives on the stack of soak_run, so nothing may reach it after that
// function returns.
struct Run {
    std::uint64_t seed = 0;
    long key_budget = 0;
    std::string replay_file;
    SoakTally* tally = nullptr;
    // Keys and the game's own draws come from separate generators, so a draw made by the game does
    // not use up a number meant for choosing a key.
    std::mt19937_64 keys_rng;
    std::mt19937_64 draws_rng;
    std::vector<int> keys;           // every key pressed, in order
    std::vector<std::string> typed;  // every typed line, in order
    Screen screen = Screen::OTHER;
    RunFacts facts;
    // The walk prefers the cells it has seen least and the steps that have not been refused, so
    // it leaves the village, finds the passages and keeps reaching new ground.
    std::map<std::tuple<double, int, int>, int> visits;
    // Keyed by the cell stood on and the direction tried (0 to 3, in the order of
    // choose_direction), not by the cell aimed at.
    std::map<std::tuple<double, int, int, int>, int> refusals;
    // No step has been tried yet: the negative direction keeps the first decision from counting a
    // refusal.
    std::tuple<double, int, int> last_cell{-1, -1, -1};
    int last_direction = -1;
    long draws_since_read = 0;
    bool plant_fault = false;
    // Set only by fail_run. A spent budget throws the same exception, so this flag alone decides
    // the result of soak_run.
    bool failed = false;
    // These two hold the game's flags as they stood at the previous map read, so that only a
    // change from false to true is counted.
    bool funeral_counted = false;
    bool farewell_counted = false;
};

// Null except while soak_run is playing.
Run* active = nullptr;

// A number from 0 to n - 1; n must be above zero. Each call advances the key generator, so adding,
// removing or reordering calls changes what every seed plays.
int below(int n) {
    return static_cast<int>(active->keys_rng() % static_cast<std::uint64_t>(n));
}

bool chance(int percent) {
    return below(100) < percent;
}

// Space is written as #32, not as itself, because the list of last keys is separated by spaces.
std::string describe_key(int key) {
    if (key == 27) {
        return "Esc";
    }
    if (key >= 33 && key < 127) {
        return std::string(1, static_cast<char>(key));
    }
    return "#" + std::to_string(key);
}

// Reports to stderr first, then writes the full record to the replay file. The number of keys
// pressed so far serves as the replay's budget, which is enough because before_read checks the
// invariants before it looks at the budget.
void write_replay(const std::string& reason) {
    Run& r = *active;
    std::fprintf(stderr, "soak: seed %llu failed after %zu keys: %s\n",
                 static_cast<unsigned long long>(r.seed), r.keys.size(), reason.c_str());
    std::fprintf(stderr, "soak: replay with: soak --seed %llu --keys %zu\n",
                 static_cast<unsigned long long>(r.seed), r.keys.size());
    std::string tail;
    // Only the last 80 keys are shown: with 100 pressed, it starts at index 20. The test comes
    // first because the sizes are unsigned and a subtraction below zero would wrap.
    const std::size_t from = r.keys.size() > 80 ? r.keys.size() - 80 : 0;
    for (std::size_t i = from; i < r.keys.size(); ++i) {
        tail += describe_key(r.keys[i]) + " ";
    }
    std::fprintf(stderr, "soak: last keys: %s\n", tail.c_str());
    std::ofstream out(r.replay_file);
    out << "# soak seed " << r.seed << ": " << reason << "\n# keys, as codes, in order\n";
    for (const int key : r.keys) {
        out << key << "\n";
    }
    out << "# typed lines, in order\n";
    for (const std::string& line : r.typed) {
        out << "'" << line << "'\n";
    }
    std::fprintf(stderr, "soak: every key and line written to %s\n", r.replay_file.c_str());
}

// The report is written before the throw, while the run is still active. ScriptExhausted then
// unwinds the game up to the catch in soak_run.
[[noreturn]] void fail_run(const std::string& reason) {
    active->failed = true;
    write_replay(reason);
    throw ScriptExhausted{};
}

// A hang never returns to a read, so the report comes from the alarm.
void on_hang(int) {
    constexpr char message[] = "soak: no read of input for 60 seconds: the game hangs\n";
    [[maybe_unused]] const auto ignored = ::write(2, message, sizeof message - 1);
    // The process leaves straight after this with status 3, so no tally goes up the pipe and the
    // parent counts the seed as failed.
    write_replay("hang: no read of input for 60 seconds");
    ::_exit(3);
}

#ifdef __SANITIZE_ADDRESS__
// A sanitizer report ends the process without unwinding; the keys that led to it are kept.
void on_sanitizer_report() {
    // A report can also come before or after the run, when there are no keys to write.
    if (active != nullptr) {
        write_replay("sanitizer report (above)");
    }
}
#endif

// Reaches back only to the previous read because before_read clears the events each time; other
// kinds of event are skipped.
std::string text_since_last_read() {
    std::string text;
    for (const ConsoleEvent& e : console_events()) {
        if (e.kind == ConsoleEvent::TEXT) {
            text += e.text;
        }
    }
    return text;
}

// Builds the tally from the game's own messages and sounds, so a counter stays at zero if its
// message is reworded. Must run before before_read clears the sound calls.
void notice(const std::string& text) {
    Run& r = *active;
    SoakTally& t = *r.tally;
    const auto count = [&](std::string_view what, long& counter) {
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++counter;
        }
    };
    count("Prepare for battle!", t.battles);
    count("You won the battle!", t.victories);
    count("You gained a level!", t.level_ups);
    count("Would you like to 1) Buy or 2) Sell?", t.store_visits);
    count("Would you like to 1) Equip/Use 2) Drop 0) Exit", t.inventory_visits);
    count("Game Saved.", t.saves);
    count("Game Loaded", t.loads);
    count("Unable to open. Save file does not exist.", t.refused_loads);
    count("Unable to load. Save file is damaged.", t.refused_loads);
    count("CHARACTER CLASS GENERATOR", t.new_games);
    // After a defeat no game is in play until the map is seen again, which is when before_read
    // sets the fact back.
    if (text.find("You died in battle.") != std::string::npos) {
        ++t.defeats;
        r.facts.in_play = false;
    }
    // Purchases and sales are recognised by the money sound, not by any text.
    for (const SoundCall& call : sound_calls()) {
        if (call.op == "play2D" && call.file == SFX_MONEY) {
            ++t.trades;
        }
    }
}

// A pause is tested first, since it is known from the kind of the last event and not from a
// prompt.
Screen screen_of(const std::string& text, Screen before) {
    if (!console_events().empty() && console_events().back().kind == ConsoleEvent::PAUSE) {
        return Screen::PAUSE;
    }
    // Every screen writes before it reads again, except the map once a step has been refused
    // with a message: from then on it reads the next command without drawing anything, also
    // after leaving the inventory or the command menu.
    if (text.empty()) {
        // Silence before any screen has been recognised says nothing about the map, so OTHER stays
        // OTHER.
        return before == Screen::OTHER ? before : Screen::MAP;
    }
    // A screen's prompt is the last thing it writes, so the tail of the text is enough.
    const std::string_view tail =
        std::string_view(text).substr(text.size() > 400 ? text.size() - 400 : 0);
    // The match that starts furthest along wins: with one prompt at 120 and another at 310, the
    // second names the screen. npos means none found yet.
    std::size_t best = std::string::npos;
    Screen screen = Screen::OTHER;
    for (const Prompt& p : prompts) {
        const auto at = tail.rfind(p.text);
        if (at != std::string::npos && (best == std::string::npos || at > best)) {
            best = at;
            screen = p.screen;
        }
    }
    return screen;
}

int any_byte() {
    return below(256);
}

// North, south, east, west: to the least seen of the cells not yet refused, now and then at
// random.
int choose_direction() {
    // Relies on choose_keys storing the direction it sent. Finding the player on the same cell at
    // the next decision is taken to mean that the step was refused.
    Run& r = *active;
    const std::tuple<double, int, int> here{AreaId, map_cursor.x, map_cursor.y};
    if (here == r.last_cell && r.last_direction >= 0) {
        ++r.refusals[{AreaId, map_cursor.x, map_cursor.y, r.last_direction}];
    }
    // A visit counts on arrival, so bumping into a wall does not make the cell look more visited.
    if (here != r.last_cell) {
        ++r.visits[here];
    }
    r.last_cell = here;
    // One choice in five ignores the scores, which keeps the walk from settling into a fixed
    // pattern.
    if (chance(20)) {
        return below(4);
    }
    // Index order is north, south, east, west, with y falling to the north. The letters and arrows
    // in choose_keys use the same order and must change together with these.
    constexpr std::array<int, 4> dx = {0, 0, 1, -1};
    constexpr std::array<int, 4> dy = {-1, 1, 0, 0};
    int best = 0;
    int best_score = 0;
    // A random starting direction shares out ties, because the strict comparison below keeps the
    // first of equal scores.
    const int start = below(4);
    for (int i = 0; i < 4; ++i) {
        const int d = (start + i) % 4;
        const auto step = static_cast<std::size_t>(d);
        // A refusal weighs as much as four visits: a neighbour seen three times and never refused
        // scores 3 and beats an unseen one refused once, which scores 4. Missing entries read as
        // zero.
        const int score = r.visits[{AreaId, map_cursor.x + dx[step], map_cursor.y + dy[step]}] +
                          4 * r.refusals[{AreaId, map_cursor.x, map_cursor.y, d}];
        if (i == 0 || score < best_score) {
            best = d;
            best_score = score;
        }
    }
    return best;
}

// Keys for each screen: mostly what it reads, sometimes anything.
std::vector<int> choose_keys(Screen screen) {
    Run& r = *active;
    // On any screen, about 3 reads in 100 get an arbitrary byte, so unexpected keys are tried
    // everywhere.
    if (chance(3)) {
        return {any_byte()};
    }
    switch (screen) {
        case Screen::TITLE:
            // Esc quits the game and ends the run early, so it is chosen here only about once in
            // 500 times (1% of 20%).
            if (chance(1) && chance(20)) {
                return {27};
            }
            return {chance(65) ? '1' : chance(70) ? '2' : '3'};
        case Screen::TITLE_OPTIONS:
        case Screen::SOUND_OPTIONS:
        case Screen::HELP_MENU:
            return {'0' + below(6)};
        case Screen::CLASS_CHOICE:
            return {chance(85) ? '1' + below(4) : '5'};
        case Screen::CLASS_INFO:
            return {'1' + below(4)};
        case Screen::MAP: {
            if (chance(3)) {
                return {'i'};
            }
            if (chance(3)) {
                return {chance(50) ? '5' : 'o'};
            }
            const int direction = choose_direction();
            // Kept for the next choose_direction, which uses it to tell whether this step was
            // refused.
            r.last_direction = direction;
            constexpr std::array<int, 4> letters = {'w', 's', 'd', 'a'};
            constexpr std::array<int, 4> arrows = {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT};
            if (chance(30)) {
                return {arrows[static_cast<std::size_t>(direction)]};
            }
            return {letters[static_cast<std::size_t>(direction)]};
        }
        case Screen::COMMAND_MENU: {
            // Repeats are weights: '1' comes up three times in ten, '0' once.
            constexpr std::array<int, 10> choices = {'1', '1', '1', '2', '3',
                                                     '3', '4', '4', '9', '0'};
            return {choices[static_cast<std::size_t>(below(10))]};
        }
        case Screen::SLOT:
            return {chance(50) ? '1' : '2'};
        case Screen::BATTLE: {
            constexpr std::array<int, 10> choices = {'1', '1', '1', '1', '2',
                                                     '2', '3', '4', '5', 'i'};
            return {choices[static_cast<std::size_t>(below(10))]};
        }
        case Screen::STORE_TOP:
            return {chance(10) ? '0' : '1' + below(2)};
        case Screen::STORE_SLOT:
        case Screen::INVENTORY_SLOT:
            return {chance(15) ? '0' : '1' + below(8)};
        case Screen::INVENTORY_TOP:
            return {chance(20) ? '0' : '1' + below(2)};
        case Screen::DROP_CONFIRM:
            return {chance(50) ? 'y' : chance(50) ? 'Y' : 'n'};
        case Screen::PAUSE:
            return {chance(70) ? ' ' : any_byte()};
        case Screen::OTHER:
            break;
    }
    // Reached only for OTHER: keys that the known screens read, plus Esc.
    constexpr std::array<int, 18> common = {'w', 'a', 's', 'd', 'i', '5', 'o', '0', '1',
                                            '2', '3', '4', '5', '6', '9', 'y', 'n', 27};
    return {common[static_cast<std::size_t>(below(static_cast<int>(common.size())))]};
}

std::string choose_line() {
    // Names, blanks and numbers that strain parsing: negative, fractional, not finite, and too
    // large, such as 2147483648, one more than a signed 32-bit integer holds.
    static const std::array<std::string, 25> lines = {"Aldric",
                                                      "Mira",
                                                      "",
                                                      " ",
                                                      "0",
                                                      "1",
                                                      "2",
                                                      "3",
                                                      "4",
                                                      "50",
                                                      "100",
                                                      "150",
                                                      "-5",
                                                      "1e9",
                                                      "1e300",
                                                      "-1e300",
                                                      "nan",
                                                      "inf",
                                                      "abc",
                                                      "two words",
                                                      "\t7 ",
                                                      "3.5",
                                                      "99999999999999999999",
                                                      "-0",
                                                      "2147483648"};
    // One line in twenty is 1 to 300 random printable characters, from space (32) to '~' (126).
    if (chance(5)) {
        std::string long_line(static_cast<std::size_t>(below(300) + 1), 'x');
        for (char& c : long_line) {
            c = static_cast<char>(' ' + below(95));
        }
        return long_line;
    }
    return lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))];
}

void tally_game_state() {
    Run& r = *active;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (AreaId == areas[i]) {
            r.tally->areas |= 1u << i;
        }
    }
    // Counts the moment the flag turns true. Once it has been seen false again, as in another
    // game, the next funeral counts too.
    if (funeral_done && !r.funeral_counted) {
        ++r.tally->funerals;
    }
    if (equipment_received && !r.farewell_counted) {
        ++r.tally->farewells;
    }
    r.funeral_counted = funeral_done;
    r.farewell_counted = equipment_received;
}

// Called before each read of a key or a line. The order matters: text and sounds are used before
// they are cleared, and the invariants are checked before any new input is queued.
void before_read(bool wants_line) {
    Run& r = *active;
    ::alarm(HANG_SECONDS);
    r.draws_since_read = 0;
    const std::string text = text_since_last_read();
    notice(text);
    r.screen = screen_of(text, r.screen);
    // Seeing the map is the proof that a game has been created or loaded.
    if (r.screen == Screen::MAP) {
        r.facts.in_play = true;
        tally_game_state();
        // With a budget of 1000, the fault goes in at the first map read after 500 keys, once
        // only, and ahead of the check below so that this same read reports it.
        if (r.plant_fault && static_cast<long>(r.keys.size()) >= r.key_budget / 2) {
            ++player.carried_weight;
            r.plant_fault = false;
        }
    }
    clear_console_events();
    clear_sound_calls();

    const auto broken = broken_invariants(r.facts);
    if (!broken.empty()) {
        std::string reason;
        for (const std::string& b : broken) {
            reason += (reason.empty() ? "" : "; ") + b;
        }
        fail_run(reason);
    }

    if (wants_line) {
        // A new line is made only when none is waiting. It is recorded before the game reads it,
        // so a failure it causes still shows it in the replay file.
        if (lines_left() == 0) {
            r.typed.push_back(choose_line());
            script_lines({r.typed.back()});
            ++r.tally->lines;
        }
        return;
    }
    if (keys_left() > 0) {
        return;
    }
    // The normal end of a run: failed stays false, so soak_run returns true. Only reads of keys
    // are held to the budget.
    if (static_cast<long>(r.keys.size()) >= r.key_budget) {
        throw ScriptExhausted{};
    }
    for (const int key : choose_keys(r.screen)) {
        r.keys.push_back(key);
        script_key_codes({key});
        ++r.tally->keys;
    }
}

// Copies two of the corpus's valid files, chosen by the seed, into the slots.
void plant_foreign_saves(std::uint64_t seed) {
    // Writes into the current folder, which must not hold sav1.sv or sav2.sv yet, since copy_file
    // refuses to overwrite.
    std::vector<std::filesystem::path> valid;
    const auto corpus = std::filesystem::path(SARNWICK_SOURCE_DIR) / "tests/savegame/corpus";
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().filename().string().starts_with("valid_")) {
            valid.push_back(entry.path());
        }
    }
    if (valid.empty()) {
        return;
    }
    // Directory order is unspecified; sorting makes a seed pick the same files wherever it is
    // replayed.
    std::sort(valid.begin(), valid.end());
    std::filesystem::copy_file(valid[seed % valid.size()], "sav1.sv");
    // With 5 valid files, seed 12 puts number 12 % 5 = 2 in the first slot and number (12 / 5 + 1)
    // % 5 = 3 in the second.
    std::filesystem::copy_file(valid[(seed / valid.size() + 1) % valid.size()], "sav2.sv");
}

}  // namespace

bool soak_run(const SoakSettings& settings, SoakTally& tally) {
    const std::uint64_t seed = settings.seed;
    Run run;
    run.seed = seed;
    run.key_budget = settings.keys;
    run.replay_file = settings.replay_file;
    run.plant_fault = settings.plant_fault;
    run.facts.foreign_saves = settings.foreign_saves;
    if (settings.foreign_saves) {
        plant_foreign_saves(seed);
    }
    run.tally = &tally;
    run.keys_rng.seed(seed);
    run.draws_rng.seed(seed ^ 0x5a5a5a5a5a5a5a5aULL);
    // Must come before the alarm handler and the hooks below, all of which read it.
    active = &run;

    ::signal(SIGALRM, on_hang);
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_death_callback(on_sanitizer_report);
#endif
    // Gives the game 0 to n - 1 from the seeded draw generator. The count restarts at each read,
    // so only a long stretch of draws without input is a runaway.
    set_draw_source([](int n) {
        if (++active->draws_since_read > RUNAWAY_DRAWS) {
            fail_run("runaway: " + std::to_string(RUNAWAY_DRAWS) + " draws without a read");
        }
        return static_cast<int>(active->draws_rng() % static_cast<std::uint64_t>(n));
    });
    set_runaway_limit(RUNAWAY_OUTPUTS, [] {
        fail_run("runaway: " + std::to_string(RUNAWAY_OUTPUTS) + " outputs without a read");
    });
    set_read_hook(before_read);

    try {
        run_game();
    } catch (const ScriptExhausted&) {
    }
    ::alarm(0);
    // The hooks go before active is cleared, because they use it without a null check.
    set_read_hook({});
    set_runaway_limit(0, {});
    active = nullptr;
    return !run.failed;
}
