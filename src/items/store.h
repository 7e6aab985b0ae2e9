#pragma once

// Run-wide, not saved: the shopkeeper's gold, 500 at program start.
extern int shop_gold;

// Puts the globals above back to their program-start values.
void reset_store_globals();

// Regroups the StoreStock and lists it.
void show_store_list();

// The general store's screens until the player leaves with 0.
void general_store();

// Empties both lists and puts the first stock of a new game on the shelves for the class.
void stock_store_for_new_game(int class_id);
