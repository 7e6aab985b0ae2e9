#!/bin/sh
# Installs what the browser build and its tests need besides the usual build tools: Debian's
# emscripten; the three browser engines the page is tested in, chromium, firefox-esr and WebKitGTK
# (its WebDriver and MiniBrowser) with Xvfb to show it and PulseAudio for Firefox's sound on a
# machine without a sound server; node with npm, python3 for make play-web, rsvg-convert for the
# page's icons, dpkg-source to unpack the source of the music's MP3 decoder, lame for the tests'
# MP3s, and the page's npm packages from package-lock.json. Packages named as arguments are
# installed with them.
set -e
cd "$(dirname "$0")/.."
extra="emscripten chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb xauth pulseaudio
    nodejs python3 librsvg2-bin dpkg-dev lame"
# Debian's nodejs comes without npm; other builds of it bring their own.
command -v npm >/dev/null 2>&1 || extra="$extra npm"
sh tools/ensure-deps.sh $extra "$@"
# npm ci only when the lock file has changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
fi
