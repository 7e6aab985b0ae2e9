# The game in an 80x25 tmux window, driven by what its screen shows; sourced by the scripts that
# play it (debian/tests/play-new-game, tools/make-screenshots.sh). Each start_game has a tmux
# server of its own, with its socket in $work, which the sourcing script sets; the last one goes
# when the script ends.
#   start_game COMMAND [ARG...]   the command in a new window (the previous game's server ends)
#   shown TEXT                    waits, 60 s at most, for the screen to show TEXT
#   answer TEXT KEYS              waits for TEXT, then types KEYS
#   tmux_ ARG...                  tmux on the current game's server
# tmux gives the screen's lines without their trailing blanks: TEXT has none.

game_runs=0
tmux_() {
    tmux -S "$work/tmux-$game_runs.socket" -f /dev/null "$@"
}
trap 'tmux_ kill-server 2>/dev/null || true' EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAILED: $1" >&2
    echo "--- screen:" >&2
    tmux_ capture-pane -p >&2 2>/dev/null || true
    exit 1
}

start_game() {
    tmux_ kill-server 2>/dev/null || true
    game_runs=$((game_runs + 1))
    tmux_ new-session -d -x 80 -y 25 -c "$work" "$@"
}

shown() {
    waited=0
    until tmux_ capture-pane -p | grep -qF -- "$1"; do
        waited=$((waited + 1))
        [ "$waited" -le 600 ] || fail "no \"$1\" on the screen within 60 s"
        sleep 0.1
    done
}

answer() {
    shown "$1"
    tmux_ send-keys -l -- "$2"
}
