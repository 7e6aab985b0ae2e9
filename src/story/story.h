#pragma once
// The story scenes with the mother, the mourners and the priest.

#include "world/area.h"

// Saved progress flags.
extern bool funeral_done;
extern bool equipment_received;
extern bool mother_sent_in;

// Puts the globals above back to their program-start values.
void reset_story_globals();

// Walking into a person on the map.
void talk_to_person(MapCursor& cursor);

// The mother before the service, the funeral service, or the farewell, by the story's state.
void funeral_scene();
