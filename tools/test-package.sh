#!/bin/sh
# The Debian packages as a distribution and a player meet them: lintian at its most pedantic on
# the source and binary packages; apt-get installs both; a new user plays the installed game from
# their home in a pseudo-terminal (the install tests of tests/install: the title, the music
# opened from /usr/share/games/sarnwick, a save in ~/.local/share/sarnwick that loads back, the
# desktop entry's command) and finds the manual page, which mandoc finds no fault in; the desktop
# entry is valid; apt-get purge leaves nothing of either package behind. Then another new user builds the game from the source
# package and installs it into ~/.local, and the same tests play that install.
#   sh tools/test-package.sh <the folder of the packages> <the build with test_install>
# Needs root (apt-get, useradd); waits for a package manager that another program holds.
set -eu
out=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
dsc=$out/sarnwick_$version.dsc
changes=$(ls "$out"/sarnwick_"$version"_*.changes)
game_deb=$(ls "$out"/sarnwick_"$version"_*.deb)
data_deb=$out/sarnwick-data_${version}_all.deb

echo "== lintian $changes $dsc"
lintian -EvIL +pedantic --fail-on error,warning,info,pedantic "$changes" "$dsc"

if [ "$(id -u)" != "0" ]; then
    echo "Installing the packages needs root: run this as root (sudo)." >&2
    exit 1
fi

# The test program, its preloaded library and its save fixtures where any user can reach them,
# and the users made here, gone at the end.
work=$(mktemp -d)
chmod 755 "$work"
cp "$build/test_install" "$build/libfast_sleep.so" "$work/"
mkdir -p "$work/tests/savegame"
cp -R tests/savegame/fixtures "$work/tests/savegame/"
players=""
cleanup() {
    for player in $players; do
        userdel -r "$player" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# new_player <name>: a new user with a home of their own.
new_player() {
    useradd -m -s /bin/sh "$1"
    players="$players $1"
}

# as_player <name> <command...>: the command as that user, in their home, with the environment a
# login gives (Debian's PATH for users).
as_player() {
    player=$1
    shift
    home=$(getent passwd "$player" | cut -d: -f6)
    (cd "$home" && runuser -u "$player" -- env -i HOME="$home" USER="$player" LOGNAME="$player" \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games LANG=C.UTF-8 "$@")
}

# play_installed <player> <program>: the install tests, as the player, on that program.
play_installed() {
    home=$(getent passwd "$1" | cut -d: -f6)
    as_player "$1" SARNWICK_INSTALLED_BINARY="$2" SARNWICK_TEST_HOME="$home" \
        SARNWICK_FAST_SLEEP_LIBRARY="$work/libfast_sleep.so" SARNWICK_TEST_SOURCE_DIR="$work" \
        "$work/test_install"
}

status=0
fail() {
    echo "FAILED: $*" >&2
    status=1
}

echo "== apt-get install $game_deb $data_deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
    "$game_deb" "$data_deb"
owned=$(dpkg-query -L sarnwick sarnwick-data)
player=sarnwick-player$$
new_player "$player"
play_installed "$player" /usr/games/sarnwick || fail "the installed game, played by $player"
page=$(as_player "$player" man -w sarnwick) || fail "man -w sarnwick finds no manual page"
[ "$page" = /usr/share/man/man6/sarnwick.6.gz ] || fail "man -w sarnwick gives '$page'"
zcat "$page" | mandoc -Tlint -W warning || fail "mandoc -Tlint finds faults in the manual page"
desktop-file-validate /usr/share/applications/sarnwick.desktop || fail "desktop-file-validate"

echo "== apt-get purge sarnwick sarnwick-data"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=600 \
    sarnwick sarnwick-data
newline='
'
old_ifs=$IFS
IFS=$newline
for path in $owned; do
    # Folders that other packages share (/usr/share/man/man6 ...) stay; the packages' own go.
    if [ -e "$path" ] && { [ ! -d "$path" ] || [ "${path#*sarnwick}" != "$path" ]; }; then
        fail "the purge left $path"
    fi
done
IFS=$old_ifs
if dpkg-query -W sarnwick sarnwick-data >/dev/null 2>&1; then
    fail "dpkg still knows the packages"
fi

echo "== a user's own install into ~/.local, built from $dsc"
cp "$dsc" "$out"/sarnwick_"$version".tar.* "$work/"
builder=sarnwick-builder$$
new_player "$builder"
home=$(getent passwd "$builder" | cut -d: -f6)
as_player "$builder" sh -euc '
    dpkg-source -x "$1" sarnwick
    cmake -S sarnwick -B sarnwick/build -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF >/dev/null
    cmake --build sarnwick/build -j "$2" --target sarnwick >/dev/null
    cmake --install sarnwick/build --prefix "$HOME/.local" >/dev/null
' sh "$work/sarnwick_$version.dsc" "${JOBS:-2}" || fail "the build and install from source"
play_installed "$builder" "$home/.local/games/sarnwick" || fail "the game in ~/.local"
desktop-file-validate "$home/.local/share/applications/sarnwick.desktop" ||
    fail "desktop-file-validate of the entry in ~/.local"
# The README's PATH and MANPATH for ~/.local.
found=$(as_player "$builder" sh -c 'PATH="$HOME/.local/games:$PATH" command -v sarnwick') ||
    fail "sarnwick is not on the PATH with ~/.local/games"
[ "$found" = "$home/.local/games/sarnwick" ] || fail "sarnwick on the PATH is '$found'"
page=$(as_player "$builder" sh -c 'MANPATH="$HOME/.local/share/man:" man -w sarnwick') ||
    fail "man -w sarnwick finds no manual page in ~/.local"
[ "$page" = "$home/.local/share/man/man6/sarnwick.6.gz" ] || fail "man -w sarnwick gives '$page'"

[ $status = 0 ] && echo "test-package: all passed"
exit $status
