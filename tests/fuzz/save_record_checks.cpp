/*
 * Puts one record that the parser accepted through its range, length and catalogue checks, then
 * through a write and a second parse. The first breach prints its reason to stderr and aborts the
 * process, so no later check runs after it.
 */
#include "save_record_checks.h"

#include <cstdio>
#include <cstdlib>

#include "items/item.h"
#include "world/area.h"

void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "save loader finding: %s\n%s\n", what, detail.c_str());
    std::abort();
}

void check_parsed_record(const SaveRecord& r) {
    if (!is_known_area(r.area_id) || r.x < 0 || r.x >= 30 || r.y < 0 || r.y >= 20) {
        finding("parsed record outside the map");
    }
    if (r.inventory.size() > MAX_SAVED_ITEMS || r.store_stock.size() > MAX_SAVED_ITEMS) {
        finding("parsed list longer than a save may hold");
    }
    for (const SavedItem& item : r.inventory) {
        if (catalogue_item(item.id) == nullptr) {
            finding("parsed inventory item not in the catalogue");
        }
    }
    for (const int id : r.store_stock) {
        if (catalogue_item(id) == nullptr) {
            finding("parsed store item not in the catalogue");
        }
    }
    // The texts are compared, not the records, so the record type needs no equality of its own. A
    // refused text is reported first, because reread holds nothing to format then.
    const std::string written = format_save_file(r);
    const auto reread = parse_save_file(written);
    if (!reread) {
        finding("a parsed record writes a file the parser refuses", written);
    }
    if (format_save_file(*reread) != written) {
        finding("a parsed record does not survive a save and a load", written);
    }
}
