#pragma once
// The one way a test makes its player.

#include "player/player.h"

// A level-1 character named Hero with fixed figures of the tests' own choosing (a test about a
// new game's values creates a character through the game instead). Each test sets on top the
// fields it is about.
//   Warrior (class 1, and the base of the others): accuracy 10, Sword 2-6, armour 3 (boost 4),
//     30 HP, 20 ether (1 an attack), spells 5-7 (2 of them), carrying 40, no effect running.
//   Wizard (class 2): accuracy 5, no weapon, armour 2 (boost 1), 20 HP, 150 ether (8 an attack),
//     spells 6-12 (3 of them), Heal 10.
//   Summoner (3) and Ninja (4): the Warrior's figures under their own class.
Player test_player(int class_id);
