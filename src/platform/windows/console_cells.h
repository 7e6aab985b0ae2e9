#pragma once
// Drawing through the console's own calls, for consoles that do not read control sequences
// (before Windows 10; wine's): the screen model's cells written row by row with their
// attributes, only the rows that changed since the last frame.

#include <string_view>
#include <vector>

#include "platform/screen/screen_model.h"

class CellsPainter {
  public:
    // `screen`: the console screen buffer (a HANDLE); `colours`: false keeps grey on black.
    CellsPainter(void* screen, bool colours);

    // Brings the console to the model: changed rows, then the cursor.
    void draw(const ScreenModel& model);
    // Shows a text alone on a cleared console (UTF-8).
    void show_text(std::string_view text);
    // The console no longer shows what was last drawn: the next draw writes every row.
    void forget();

  private:
    void* screen_;
    bool colours_;
    std::vector<ScreenCell> shown_;  // what the console shows, row after row; empty: unknown
};
