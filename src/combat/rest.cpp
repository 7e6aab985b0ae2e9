#include "combat/rest.h"

// Not built yet: resting arrives with the combat subsystem.
void rest(Player&) {}
