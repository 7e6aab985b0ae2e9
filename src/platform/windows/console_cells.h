#pragma once
// Drawing through the console's own calls, for consoles that do not read control sequences:
// text with its attribute, the console's own wrapping, tabs and scrolling, as the game's console
// always drew it. Output is held until the next flush.

#include <string_view>

// The console to draw on (a HANDLE) and whether colours are shown (NO_COLOR keeps grey).
void cells_configure(void* screen, bool colours);

// Sets the attribute for the text written from now on.
void cells_set_colour(int attribute);
// Appends code page 437 text (tab, line end and carriage return stay controls).
void cells_text(std::string_view text);
// Moves the cursor one cell back and blanks that cell (a typed character taken back).
void cells_erase_back();
// Clears the whole buffer in the current attribute and homes the cursor.
void cells_clear();
void cells_flush();
