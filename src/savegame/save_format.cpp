#include "savegame/save_format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "items/item.h"
#include "platform/input/decimal_number.h"
#include "savegame/save_fields.h"
#include "shell/printing.h"
#include "world/area.h"

namespace {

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

    // Marks the text bad for a value that was read whole but is not allowed.
    void fail() { ok_ = false; }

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

    // Only a value within the range of a float is converted: any other's conversion is
    // undefined.
    void real(float& out) {
        double value = 0;
        real(value);
        if (!ok_ || std::fabs(value) > std::numeric_limits<float>::max()) {
            ok_ = false;
            return;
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

// How each kind of field is written: one line per value, a list as its count and then its items.
void write(std::string& out, const SavedNumber& f, const SaveRecord& r) {
    add_line(out, r.*f.in_record);
}

void write(std::string& out, const SavedFlag& f, const SaveRecord& r) {
    add_line(out, r.*f.in_record);
}

void write(std::string& out, const SavedText& f, const SaveRecord& r) {
    add_line(out, std::string_view(r.*f.in_record));
}

void write(std::string& out, const SavedGrade& f, const SaveRecord& r) {
    add_line(out, static_cast<double>(r.*f.in_record));
}

void write(std::string& out, const SavedArea& f, const SaveRecord& r) {
    add_line(out, r.*f.in_record);
}

void write(std::string& out, const SavedItems& f, const SaveRecord& r) {
    add_line(out, static_cast<int>((r.*f.in_record).size()));
    for (const SavedItem& item : r.*f.in_record) {
        add_line(out, item.id);
        add_line(out, item.equipped);
    }
}

void write(std::string& out, const SavedStock& f, const SaveRecord& r) {
    add_line(out, static_cast<int>((r.*f.in_record).size()));
    for (const int id : r.*f.in_record) {
        add_line(out, id);
    }
}

// The most bytes a field can take, so the text is laid out once.
constexpr std::size_t NUMBER_LINE_BYTES = 12;

template <class Field>
std::size_t bytes_for(const Field&, const SaveRecord&) {
    return NUMBER_LINE_BYTES;
}

std::size_t bytes_for(const SavedText& f, const SaveRecord& r) {
    return (r.*f.in_record).size() + 1;
}

std::size_t bytes_for(const SavedItems& f, const SaveRecord& r) {
    return NUMBER_LINE_BYTES + 5 * (r.*f.in_record).size();
}

std::size_t bytes_for(const SavedStock& f, const SaveRecord& r) {
    return NUMBER_LINE_BYTES + 3 * (r.*f.in_record).size();
}

// How each kind of field is read and what the reader accepts.
void read(LineReader& in, const SavedNumber& f, SaveRecord& r) {
    in.number_in(r.*f.in_record, f.low, f.high);
}

void read(LineReader& in, const SavedFlag& f, SaveRecord& r) {
    in.flag(r.*f.in_record);
}

void read(LineReader& in, const SavedText& f, SaveRecord& r) {
    in.text(r.*f.in_record);
}

void read(LineReader& in, const SavedGrade& f, SaveRecord& r) {
    in.real(r.*f.in_record);
}

void read(LineReader& in, const SavedArea& f, SaveRecord& r) {
    in.real(r.*f.in_record);
    if (in.ok() && !is_known_area(r.*f.in_record)) {
        in.fail();
    }
}

// The count is checked against the longest list before any room is made for it; a count larger
// than the lines that follow runs out of lines and fails.
int read_count(LineReader& in) {
    int count = 0;
    in.number_in(count, 0, MAX_SAVED_ITEMS);
    return in.ok() ? count : 0;
}

void read(LineReader& in, const SavedItems& f, SaveRecord& r) {
    const int count = read_count(in);
    std::vector<SavedItem>& items = r.*f.in_record;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; in.ok() && i < count; ++i) {
        SavedItem item;
        in.number_in(item.id, 1, CATALOGUE_SIZE);
        in.flag(item.equipped);
        items.push_back(item);
    }
}

void read(LineReader& in, const SavedStock& f, SaveRecord& r) {
    const int count = read_count(in);
    std::vector<int>& ids = r.*f.in_record;
    ids.reserve(static_cast<std::size_t>(count));
    for (int i = 0; in.ok() && i < count; ++i) {
        int id = 0;
        in.number_in(id, 1, CATALOGUE_SIZE);
        ids.push_back(id);
    }
}

}  // namespace

std::string format_save_file(const SaveRecord& record) {
    std::size_t bytes = 0;
    for_each_save_field([&](const auto& field) { bytes += bytes_for(field, record); });
    std::string out;
    out.reserve(bytes);
    for_each_save_field([&](const auto& field) { write(out, field, record); });
    return out;
}

std::optional<SaveRecord> parse_save_file(std::string_view text) {
    SaveRecord record;
    LineReader in(text);
    for_each_save_field([&](const auto& field) { read(in, field, record); });
    if (!in.only_blank_lines_left()) {
        return std::nullopt;
    }
    return record;
}

bool save_text_loads_back(std::string_view text) {
    return text.size() <= MAX_SAVE_FILE_BYTES && parse_save_file(text).has_value();
}
