#include "story/story.h"

bool funeral_done = false;
bool equipment_received = false;
bool mother_sent_in = false;

// Not built yet: the story arrives with the story subsystem.
void talk_to_person(MapCursor&) {}
void funeral_scene() {}
