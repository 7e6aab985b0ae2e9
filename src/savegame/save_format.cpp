#include "savegame/save_format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "items/item.h"
#include "platform/input/decimal_number.h"
#include "shell/console.h"
#include "world/area.h"

namespace {

constexpr int MAP_COLUMNS = 30;
constexpr int MAP_ROWS = 20;

void add_line(std::string& out, std::string_view value) {
    out.append(value);
    out.push_back('\n');
}

void add_line(std::string& out, int value) {
    add_line(out, std::to_string(value));
}

void add_line(std::string& out, double value) {
    add_line(out, format_real(value));
}

void add_line(std::string& out, bool flag) {
    add_line(out, std::string_view(flag ? "1" : "0"));
}

// Reads the text line by line. Every read either yields a value or marks the whole text bad;
// once bad, every later read fails too, so a parse can be written straight through and checked
// once at the end.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }

    // A text still ending in CR after its line end is gone cannot be written back: the next
    // read would take that CR for part of a CR LF line end. Only damage puts one there.
    void text(std::string& out) {
        if (const auto line = next_line()) {
            if (!line->empty() && line->back() == '\r') {
                ok_ = false;
                return;
            }
            out.assign(*line);
        }
    }

    void number(int& out) { number_in(out, -MAX_SAVED_NUMBER, MAX_SAVED_NUMBER); }

    void number_in(int& out, int low, int high) {
        if (parse_int(out) && (out < low || out > high)) {
            ok_ = false;
        }
    }

    void flag(bool& out) {
        int value = 0;
        number_in(value, 0, 1);
        out = value == 1;
    }

    void real(double& out) {
        const auto line = next_line();
        if (!line) {
            return;
        }
        const auto value = parse_decimal(*line);
        if (!value) {
            ok_ = false;
            return;
        }
        out = *value;
    }

    void real(float& out) {
        double value = 0;
        real(value);
        if (ok_ && std::fabs(value) > std::numeric_limits<float>::max()) {
            ok_ = false;
        }
        out = static_cast<float>(value);
    }

    // True when only blank lines are left.
    bool only_blank_lines_left() {
        while (ok_ && !rest_.empty()) {
            const auto line = next_line();
            if (line && !line->empty()) {
                return false;
            }
        }
        return ok_;
    }

  private:
    std::optional<std::string_view> next_line() {
        if (!ok_ || rest_.empty()) {
            ok_ = false;
            return std::nullopt;
        }
        const auto end = rest_.find('\n');
        const std::size_t length = end == std::string_view::npos ? rest_.size() : end;
        std::string_view line(rest_.data(), length);
        rest_.remove_prefix(end == std::string_view::npos ? length : length + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

    bool parse_int(int& out) {
        const auto line = next_line();
        if (!line) {
            return false;
        }
        const char* end = line->data() + line->size();
        const auto [ptr, ec] = std::from_chars(line->data(), end, out);
        if (line->empty() || ec != std::errc() || ptr != end) {
            ok_ = false;
        }
        return ok_;
    }

    std::string_view rest_;
    bool ok_ = true;
};

}  // namespace

std::string format_save_file(const SaveRecord& r) {
    // Room for the fixed lines with their longest numbers, the texts and both lists, so the text
    // is laid out once.
    constexpr std::size_t FIXED_LINES_BYTES = 40 * 12;
    std::string out;
    out.reserve(FIXED_LINES_BYTES + r.name.size() + r.class_name.size() + r.weapon_name.size() +
                r.weapon_enchantment.size() + r.armor_name.size() + r.armor_enchantment.size() +
                r.item_name.size() + 5 * r.inventory.size() + 3 * r.store_stock.size());
    add_line(out, r.class_id);
    add_line(out, r.name);
    add_line(out, r.hitpoints);
    add_line(out, r.ether);
    add_line(out, r.class_name);
    add_line(out, r.accuracy);
    add_line(out, r.max_hitpoints);
    add_line(out, r.xp);
    add_line(out, r.xp_next_level);
    add_line(out, r.level);
    add_line(out, r.armor_rating);
    add_line(out, r.spell_count);
    add_line(out, r.max_ether);
    add_line(out, r.weapon_name);
    add_line(out, static_cast<double>(r.weapon_grade));
    add_line(out, r.weapon_enchantment);
    add_line(out, r.weapon_damage_min);
    add_line(out, r.weapon_damage_max);
    add_line(out, r.armor_name);
    add_line(out, static_cast<double>(r.armor_grade));
    add_line(out, r.armor_enchantment);
    add_line(out, r.item_name);
    add_line(out, r.class_reserve);
    add_line(out, r.carried_weight);
    add_line(out, r.max_weight);
    add_line(out, r.gold);
    add_line(out, r.area_id);
    add_line(out, r.x);
    add_line(out, r.y);
    add_line(out, r.special_music);
    add_line(out, r.funeral_done);
    add_line(out, r.equipment_received);
    add_line(out, r.intro_shown);
    add_line(out, r.mother_sent_in);
    add_line(out, static_cast<int>(r.inventory.size()));
    for (const SavedItem& item : r.inventory) {
        add_line(out, item.id);
        add_line(out, item.equipped);
    }
    add_line(out, static_cast<int>(r.store_stock.size()));
    for (const int id : r.store_stock) {
        add_line(out, id);
    }
    return out;
}

std::optional<SaveRecord> parse_save_file(std::string_view text) {
    SaveRecord r;
    LineReader in(text);
    in.number(r.class_id);
    in.text(r.name);
    in.number(r.hitpoints);
    in.number(r.ether);
    in.text(r.class_name);
    in.number(r.accuracy);
    in.number(r.max_hitpoints);
    in.number(r.xp);
    in.number(r.xp_next_level);
    in.number(r.level);
    in.number(r.armor_rating);
    in.number(r.spell_count);
    in.number(r.max_ether);
    in.text(r.weapon_name);
    in.real(r.weapon_grade);
    in.text(r.weapon_enchantment);
    in.number(r.weapon_damage_min);
    in.number(r.weapon_damage_max);
    in.text(r.armor_name);
    in.real(r.armor_grade);
    in.text(r.armor_enchantment);
    in.text(r.item_name);
    in.number(r.class_reserve);
    in.number(r.carried_weight);
    in.number(r.max_weight);
    in.number(r.gold);
    in.real(r.area_id);
    if (in.ok() && !is_known_area(r.area_id)) {
        return std::nullopt;
    }
    in.number_in(r.x, 0, MAP_COLUMNS - 1);
    in.number_in(r.y, 0, MAP_ROWS - 1);
    in.flag(r.special_music);
    in.flag(r.funeral_done);
    in.flag(r.equipment_received);
    in.flag(r.intro_shown);
    in.flag(r.mother_sent_in);

    int count = 0;
    in.number_in(count, 0, MAX_SAVED_ITEMS);
    if (in.ok()) {
        r.inventory.reserve(static_cast<std::size_t>(count));
    }
    for (int i = 0; in.ok() && i < count; ++i) {
        SavedItem item;
        in.number_in(item.id, 1, CATALOGUE_SIZE);
        in.flag(item.equipped);
        r.inventory.push_back(item);
    }
    in.number_in(count, 0, MAX_SAVED_ITEMS);
    if (in.ok()) {
        r.store_stock.reserve(static_cast<std::size_t>(count));
    }
    for (int i = 0; in.ok() && i < count; ++i) {
        int id = 0;
        in.number_in(id, 1, CATALOGUE_SIZE);
        r.store_stock.push_back(id);
    }
    if (!in.only_blank_lines_left()) {
        return std::nullopt;
    }
    return r;
}

bool save_text_loads_back(std::string_view text) {
    return text.size() <= MAX_SAVE_FILE_BYTES && parse_save_file(text).has_value();
}
