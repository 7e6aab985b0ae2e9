#!/bin/sh
# The wine prefix that a Windows build's programs run in, kept inside that build folder.
#   wine-prefix.sh start PREFIX   makes the prefix once and starts wine's services (wineboot),
#                                 so no test pays for wine's start-up; wine's messages go to
#                                 PREFIX.log, never to the console
#   wine-prefix.sh stop PREFIX    stops that prefix's wine server (only that one)
# The prefix stands for a Windows machine without an audio device: wine loads no audio driver, so
# the game's sound libraries find no device and none of the drivers' messages reach the console.
# SDL's disk driver still plays where a test asks for it.
set -eu
action=$1
prefix=$2
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
case "$action" in
start)
    if [ ! -f "$prefix/system.reg" ]; then
        mkdir -p "$prefix"
        "$wine" wineboot --init >"$prefix.log" 2>&1
        "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >>"$prefix.log" 2>&1
    fi
    # Wine's services up before the first test; they stay while programs keep coming.
    "$wine" wineboot >>"$prefix.log" 2>&1
    ;;
stop)
    wineserver -k >>"$prefix.log" 2>&1 || true
    ;;
*)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
