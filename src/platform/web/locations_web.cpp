// Where the page's game finds its files: the sounds beside the page in its lib/ folder (relative
// to the page, so the site works from any folder of any host); the saves in the browser's storage
// (files_web.cpp), which has no folder.

#include "platform/locations/locations.h"

const Locations& platform_locations() {
    static const Locations locations{"lib", ""};
    return locations;
}
