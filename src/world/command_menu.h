#pragma once
// The in-game command menu: rest, help and information, save, load, sound options.

// Shows the menu, clears the Player's battle_pending and carries out one choice. True when the
// choice replaced the world under the player (a game was loaded, or the player died while
// resting): the map must be drawn afresh before another key is read.
bool command_menu();
