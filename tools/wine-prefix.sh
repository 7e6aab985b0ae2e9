#!/bin/sh
# Makes the wine prefix the Windows tests run in, inside a build folder, and starts wine's
# services once so that no test pays for them or inherits them.
#
#   tools/wine-prefix.sh PREFIX
#
# The prefix stands for a Windows machine without an audio device: wine loads no audio driver
# (so the sound libraries find no device and none of wine's driver messages reach the console),
# and it asks for neither Mono nor Gecko. Run the tests with WINEPREFIX=PREFIX WINEDEBUG=-all.
set -eu
prefix=$1
mkdir -p "$prefix"
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
    /usr/lib/wine/wineserver --wait
fi
# Starts the prefix's services, kept while the tests run (stop them with wineserver -k).
/usr/lib/wine/wineserver --persistent=300
"$wine" wineboot >/dev/null 2>&1
