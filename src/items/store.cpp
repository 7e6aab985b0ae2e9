#include "items/store.h"

int shop_gold = 500;

// Not built yet: the store arrives with the items subsystem.
void show_store_list() {}
void general_store() {}
void stock_store_for_new_game(int) {}
