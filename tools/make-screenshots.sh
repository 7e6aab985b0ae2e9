#!/bin/sh
# The screenshots of the AppStream metadata, from the game's own screens: PROGRAM in an 80x25
# tmux window with a UTF-8 locale, at its title menu and on the village map after a new game;
# each screen with its colours (tmux capture-pane -e) turned into HTML by ansi2html and drawn by
# headless Chromium into OUT/title.png and OUT/map.png.
#   sh tools/make-screenshots.sh build/sarnwick packaging/screenshots
set -eu
program=$(realpath "$1")
out=$2
sh "$(dirname "$0")/ensure-deps.sh" colorized-logs chromium tmux
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/game-in-tmux.sh"
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# shoot NAME: the screen as it is now, as OUT/NAME.png: the console's 80 columns by 25 rows in
# 16 px DejaVu Sans Mono, in the colours of the PC console the game was made for, which are
# ansi2html's (colorized-logs).
shoot() {
    style='pre { margin: 8px; white-space: pre; font: 16px/19px "DejaVu Sans Mono", monospace; }'
    tmux_ capture-pane -e -p | ansi2html | sed "s|</head>|<style>$style</style></head>|" \
        >"$work/$1.html"
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1 \
        --window-size=788,491 --screenshot="$out/$1.png" "file://$work/$1.html" 2>/dev/null
    [ -s "$out/$1.png" ] || fail "Chromium made no $out/$1.png"
}

start_game env LANG=C.UTF-8 SARNWICK_SAVE_DIR="$work" SDL_AUDIODRIVER=dummy "$program"
shown "Esc)Quit -"
shoot title
answer "Esc)Quit -" 1
answer "Enter your name:" Ann
tmux_ send-keys Enter
answer "2)Wizard" 1
shown "5)Options  ==============="
shoot map
ls -l "$out/title.png" "$out/map.png"
