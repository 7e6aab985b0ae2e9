#!/bin/sh
# The real game in an 80x25 tmux window, as a player starts it, judged by its sound and its screen
# at the title menu. It runs in the caller's working directory.
#
#   game_sound_in_tmux.sh heard  WORK PROGRAM [ARG...]
#       plays into SDL's disk audio driver; fails unless the title track is heard there
#   game_sound_in_tmux.sh silent WORK PROGRAM [ARG...]
#       plays with whatever audio the environment has (none, for the Windows tests); fails on
#       anything on the screen or in the terminal's output that the game did not draw
#
# PROGRAM is the game, or wine with the game after it. WORK is a scratch folder for the terminal's
# output (terminal.log) and the capture (capture.raw), kept for a look. The tmux server is one of
# this run's own.
set -eu
mode=$1
work=$2
shift 2
mkdir -p "$work"
work=$(cd "$work" && pwd)
server="sarnwick-sound-$$"
capture="$work/capture.raw"
log="$work/terminal.log"
rm -f "$capture" "$log"

tmux_() {
    tmux -L "$server" -f /dev/null "$@"
}

# The game and its window go with this script, however it ends.
trap 'tmux_ kill-server 2>/dev/null || true' EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "$mode: $1" >&2
    echo "--- screen:" >&2
    tmux_ capture-pane -p >&2 2>/dev/null || true
    exit 1
}

if [ "$mode" = heard ]; then
    set -- env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" "$@"
fi
# The window waits for a line before it starts the game, so that not a byte of its output is
# written before the log is listening.
quoted=""
for word in "$@"; do
    quoted="$quoted '$(printf '%s' "$word" | sed "s/'/'\\\\''/g")'"
done
tmux_ new-session -d -x 80 -y 25 -c "$PWD" "read go; exec $quoted"
tmux_ set-option -g remain-on-exit on >/dev/null
tmux_ pipe-pane -o "cat >>'$log'"
tmux_ send-keys Enter

waited=0
until tmux_ capture-pane -p | grep -q 'Esc)Quit -'; do
    waited=$((waited + 1))
    [ "$waited" -le 600 ] || fail "no title menu within 60 s"
    sleep 0.1
done
# The device opens on a thread of its own once the title track starts: give it time to play,
# and to say anything it might.
sleep 2.5
tmux_ send-keys Escape
waited=0
until [ "$(tmux_ display-message -p '#{pane_dead}')" = 1 ]; do
    waited=$((waited + 1))
    [ "$waited" -le 300 ] || fail "Esc at the title menu did not end the game"
    sleep 0.1
done

case $mode in
heard)
    [ -s "$capture" ] || fail "the disk driver wrote nothing"
    # Interleaved stereo floats at 44.1 kHz: the left channel from 0.2 s to 1.2 s.
    level=$(od -An -v -f -w8 "$capture" | awk '
        NR > 8820 && NR <= 52920 { sum += $1 * $1; n++ }
        END { printf "%.5f", n ? sqrt(sum / n) : 0 }')
    awk -v level="$level" 'BEGIN { exit !(level > 0.02) }' ||
        fail "the title track is not heard: RMS $level from 0.2 s to 1.2 s"
    ;;
silent)
    # What the libraries or wine would print: their own words, never the game's.
    if grep -a -i -E 'ALSA|SDL|Mix_|err:|fixme:|warn:|wine:|dsound|pulse|mpg123|cannot' "$log" \
        >"$work/stray.txt"; then
        fail "not the game's: $(head -c 300 "$work/stray.txt")"
    fi
    ;;
*)
    echo "usage: game_sound_in_tmux.sh heard|silent WORK PROGRAM [ARG...]" >&2
    exit 2
    ;;
esac
