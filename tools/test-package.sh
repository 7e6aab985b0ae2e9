#!/bin/sh
# The Debian package as a player meets it: lintian finds no error and no warning; apt-get installs
# it; the installed program, started from another folder with a home of its own, plays its music
# and keeps its saves in ~/.local/share/sarnwick; apt-get purge takes it away again.
#   sh tools/test-package.sh <the .deb> <the install test program>
# Needs root (apt-get); waits for a package manager that another program holds.
set -eu
deb=$1
install_test=$2

echo "== lintian $deb"
lintian --fail-on error,warning "$deb"

if [ "$(id -u)" != "0" ]; then
    echo "Installing the package needs root: run this as root (sudo)." >&2
    exit 1
fi
case $deb in /*) ;; *) deb=$PWD/$deb ;; esac
case $install_test in /*) ;; *) install_test=$PWD/$install_test ;; esac
echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$deb"
status=0
(cd / && SARNWICK_INSTALLED_BINARY=/usr/games/sarnwick "$install_test") || status=$?
if command -v man >/dev/null && ! man -w 6 sarnwick >/dev/null; then
    echo "man 6 sarnwick finds no manual page" >&2
    status=1
fi
echo "== apt-get purge sarnwick"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=600 sarnwick
if [ -e /usr/games/sarnwick ] || [ -e /usr/share/games/sarnwick ]; then
    echo "the purge left the game behind" >&2
    status=1
fi
exit $status
