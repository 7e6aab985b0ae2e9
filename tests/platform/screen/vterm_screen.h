#pragma once
// A terminal emulator for the tests (libvterm): fed a program's bytes, it shows what a player's
// terminal would, cell by cell with its colours as console attributes.

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

class VtermScreen {
  public:
    VtermScreen(int rows, int columns);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The cell's character as UTF-8 (a blank for an empty cell).
    std::string glyph(int row, int column) const;
    // The cell's colours as a console attribute (low nibble foreground, high background).
    int attribute(int row, int column) const;
    int cursor_row() const;
    int cursor_column() const;

  private:
    VTerm* vt_;
    VTermScreen* screen_;
    int rows_;
    int columns_;
};
