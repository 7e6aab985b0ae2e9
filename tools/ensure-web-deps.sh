#!/bin/sh
# Installs what the browser build and its tests need: Debian's emscripten and chromium, node with
# npm, and the page's npm packages from package-lock.json. As root it runs apt-get; otherwise it
# prints the exact command to run and stops.
set -e
cd "$(dirname "$0")/.."
PACKAGES="emscripten chromium nodejs python3"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
# Debian's nodejs comes without npm; other builds of it bring their own.
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
    if [ "$(id -u)" = "0" ]; then
        echo "Installing:$missing"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    else
        echo "Some packages are missing. Run this, then try again:"
        echo "  sudo apt-get install -y$missing"
        exit 1
    fi
fi
# npm ci only when the lock file has changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
fi
