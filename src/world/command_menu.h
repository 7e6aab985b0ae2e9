#pragma once
// The in-game command menu: rest, help and information, save, load, sound options.

// Shows the menu, clears the Player's battle_pending and carries out one choice.
void command_menu();
