#!/bin/sh
# The wine prefix that a Windows build's programs run in, kept inside that build folder.
#
#   wine-prefix.sh start PREFIX   makes the prefix once and starts wine's services (wineboot), so
#                                 that no test pays for them or inherits them
#   wine-prefix.sh stop PREFIX    stops that prefix's wine server (only that one)
#
# The prefix stands for a Windows machine without an audio device: wine loads no audio driver
# (so the sound libraries find no device and none of wine's driver messages reach the console),
# and it asks for neither Mono nor Gecko. Wine's own messages go to PREFIX.log. Run the programs
# with WINEPREFIX=PREFIX WINEDEBUG=-all.
set -eu
action=$1
mkdir -p "$2"
WINEPREFIX=$(cd "$2" && pwd)
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
log="$WINEPREFIX.log"

case "$action" in
start)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$wine" wineboot --init >"$log" 2>&1
        "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >>"$log" 2>&1
        "$server" --wait
    fi
    # The services stay up while the tests run, until stopped.
    "$server" --persistent=300
    "$wine" wineboot >>"$log" 2>&1
    ;;
stop)
    "$server" -k >>"$log" 2>&1 || true
    ;;
*)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
