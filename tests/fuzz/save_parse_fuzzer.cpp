// libFuzzer target for the save file's parser alone: each input is the text of a save file, and
// every record the parser accepts must hold to the checks in save_record_checks.h. Pure text in
// and out, so it runs ten times as many inputs as the whole load in the same time.

#include <cstdint>
#include <string_view>

#include "save_record_checks.h"
#include "savegame/save_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto parsed = parse_save_file(text)) {
        check_parsed_record(*parsed);
    }
    return 0;
}
