#!/bin/sh
# Installs the Debian packages that building, playing and testing need, and any named as
# arguments (those only one target needs). As root it runs apt-get; otherwise it prints the exact
# command to run and stops.
set -e
PACKAGES="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-mixer-dev clang libclang-rt-14-dev libvterm-dev libncurses-dev $*"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = "0" ]; then
    echo "Installing:$missing"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
    echo "Some packages are missing. Run this, then try again:"
    echo "  sudo apt-get install -y$missing"
    exit 1
fi
