/*
 * Hands each rendered frame to the device as one write, and writes nothing when the renderer found
 * no difference.
 */
#include "platform/screen/vt_port.h"

void VtPort::present(const ScreenModel& model) {
    frame_.clear();
    renderer_.render(model, frame_);
    if (!frame_.empty()) {
        write_frame(frame_);
    }
}

void VtPort::show_notice(std::string_view text) {
    renderer_.forget();
    frame_ = "\x1b[0m\x1b[H\x1b[2J";
    frame_ += text;
    write_frame(frame_);
}
