#pragma once
// The read-only information screens: player stats, annotated stats, lore.

#include "player/player.h"

// The stats screen; ends without a pause.
void show_player_stats(const Player& p);
// The annotated stats; pauses before and after itself.
void show_annotated_stats(const Player& p);
// The lore screen: the banner and the history of the realm, paced; ends with a pause.
void show_lore();
