#pragma once
// The console port's drawing for terminals that read VT control sequences (a POSIX terminal, the
// Windows console from Windows 10 on, the page's xterm.js): the screen renderer's frames.

#include <string>
#include <string_view>

#include "platform/screen/console_core.h"
#include "platform/screen/screen_renderer.h"

// A port whose terminal reads VT control sequences: it presents the renderer's frames, each
// handed to write_frame as one piece.
class VtPort : public ConsolePort {
  public:
    explicit VtPort(RenderEncoding encoding = {}) : renderer_(encoding) {}

    // Frames from now on in `encoding`; the next one draws everything.
    void set_encoding(RenderEncoding encoding) { renderer_ = ScreenRenderer(encoding); }

    void present(const ScreenModel& model) override;
    void show_notice(std::string_view text) override;
    void forget_screen() override { renderer_.forget(); }
    bool utf8() const override { return renderer_.encoding().utf8; }

  protected:
    // Sends one frame to the terminal as one write (the device's own limit permitting) and
    // returns once it is sent. A terminal that has gone takes it silently.
    virtual void write_frame(std::string_view bytes) = 0;

  private:
    ScreenRenderer renderer_;
    std::string frame_;
};
