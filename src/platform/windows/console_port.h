#pragma once
// The console core's two ports on the Windows console, over its one input: the model sent as
// control sequences where the console reads them, or drawn through the console's own calls where
// it reads none. The plain stream reads its keys through the first.

#include <string_view>

#include "platform/screen/vt_port.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_input.h"

// A port whose drawing is `Drawing`'s and whose keys, size, sleeps, title and end are the
// console input's.
template <typename Drawing>
class WindowsPort final : public Drawing {
  public:
    template <typename... DrawingArgs>
    explicit WindowsPort(WindowsConsoleInput& input, DrawingArgs&&... args)
        : Drawing(std::forward<DrawingArgs>(args)...), input_(input) {}

    const char* screen_name() const override { return "window"; }
    Key read_key(int timeout_ms) override { return input_.read_key(timeout_ms); }
    TerminalSize size() override { return input_.size(); }
    int sleep_ms(int milliseconds) override { return input_.sleep_ms(milliseconds); }
    void set_title(std::string_view title) override { input_.set_title(title); }
    [[noreturn]] void end_of_input() override { input_.end_of_input(); }

  private:
    WindowsConsoleInput& input_;
};

// Drawing as control sequences, written to the console.
class ConsoleVtDrawing : public VtPort {
  public:
    using VtPort::VtPort;

  protected:
    void write_frame(std::string_view bytes) override;
};

// Drawing through the console's own calls.
class ConsoleCellsDrawing : public ConsolePort {
  public:
    explicit ConsoleCellsDrawing(CellsPainter painter) : painter_(painter) {}

    void present(const ScreenModel& model) override { painter_.draw(model); }
    void show_notice(std::string_view text) override { painter_.show_text(text); }
    void forget_screen() override { painter_.forget(); }
    bool utf8() const override { return true; }

  private:
    CellsPainter painter_;
};

using WindowsVtPort = WindowsPort<ConsoleVtDrawing>;
using WindowsCellsPort = WindowsPort<ConsoleCellsDrawing>;
