// Echoes the console backend's key codes as "k=N" lines, for the pseudo-terminal tests.
// "w" reads a typed word, "n" a typed number, "s" sleeps 300 ms, "g" writes glyph bytes,
// "q" quits with status 0.

#include <string>

#include "platform/console.h"

int main() {
    set_window_title("Key echo");
    write_text("ready\n");
    for (;;) {
        const int key = read_key();
        write_text("k=" + std::to_string(key) + "\n");
        switch (key) {
            case 'q':
                return 0;
            case 'w':
                write_text("w=" + read_word() + "\n");
                break;
            case 'n': {
                const auto number = read_number();
                write_text(number ? "n=" + std::to_string(*number) + "\n" : "n=none\n");
                break;
            }
            case 's':
                sleep_ms(300);
                break;
            case 'g':
                write_text("g=\xba\xb0\xad\x7f\x18\x1e\t|\n");
                break;
            default:
                break;
        }
    }
}
