#pragma once

#include "player/player.h"

// Rest from the command menu: full hit points and ether, unless a monster interrupts.
void rest(Player& p);
