#!/bin/sh
# The Debian packages as a distribution and a player meet them: lintian at its most pedantic on
# the source and binary packages; apt-get installs both; a new user plays the installed game from
# their home in a pseudo-terminal (the install tests of tests/install: the title, the music
# opened from /usr/share/games/sarnwick, a save in ~/.local/share/sarnwick that loads back, the
# desktop entry's command) and finds the manual page, which mandoc finds no fault in and which is
# dated by the Debian changelog; the desktop entry and the AppStream metadata are valid; the
# package's own test (debian/tests) passes under autopkgtest; apt-get purge leaves nothing of
# either package behind. Then another new user rebuilds the source package as a binNMU (a +b1
# changelog entry) without its tests (the nocheck profile and option), and builds the game from
# the orig tarball alone (no debian/) into ~/.local, where the same tests play that install.
#   sh tools/test-package.sh <the folder of the packages> <the build with test_install>
# Needs root (apt-get, useradd); waits for a package manager that another program holds.
set -eu
out=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
dsc=$out/sarnwick_$version.dsc
orig=$out/sarnwick_$upstream.orig.tar.xz
changes=$(ls "$out"/sarnwick_"$version"_*.changes)
game_deb=$(ls "$out"/sarnwick_"$version"_*.deb)
# The AppStream id, which names the metadata and the desktop entry.
app_id=$(dpkg-deb -c "$game_deb" | sed -n 's|.*/usr/share/metainfo/\(.*\)\.metainfo\.xml$|\1|p')
data_deb=$out/sarnwick-data_${version}_all.deb

# step TEXT: the step's heading, with the seconds since the start.
started=$(date +%s)
step() {
    echo "== [$(($(date +%s) - started)) s] $*"
}

step "lintian $changes $dsc"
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
    if [ -n "${builds:-}" ]; then
        wait "$builds" || true
    fi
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

# Another new user rebuilds the source package and builds the game from the orig tarball while
# the packages are played: the builds take the processors, the play mostly waits on the game.
cp "$dsc" "$orig" "$out"/sarnwick_"$version".debian.tar.* "$work/"
builder=sarnwick-builder$$
new_player "$builder"
(
    trap - EXIT
    home=$(getent passwd "$builder" | cut -d: -f6)
    step "a binNMU of $dsc, built with nocheck"
    binnmu=$version+b1
    # A day after the package's own entry.
    binnmu_date=$(date -u -R -d "@$(($(dpkg-parsechangelog -S Timestamp) + 86400))")
    as_player "$builder" sh -euc '
        dpkg-source -x "$1" binnmu
        cd binnmu
        { printf "sarnwick (%s) unstable; urgency=low, binary-only=yes\n\n" "$2"
          printf "  * Binary-only non-maintainer upload; no source changes.\n\n"
          printf " -- Sarnwick package test <package-test@sarnwick.invalid>  %s\n\n" "$3"
          cat debian/changelog; } >debian/changelog.new
        mv debian/changelog.new debian/changelog
        DEB_BUILD_PROFILES=nocheck dpkg-checkbuilddeps
        DEB_BUILD_PROFILES=nocheck DEB_BUILD_OPTIONS="nocheck parallel=$4" \
            dpkg-buildpackage -us -uc -B >../binnmu.log 2>&1 || { cat ../binnmu.log; exit 1; }
    ' sh "$work/sarnwick_$version.dsc" "$binnmu" "$binnmu_date" "${JOBS:-2}" ||
        fail "the binNMU build with nocheck"
    binnmu_deb=$(ls "$home"/sarnwick_"$binnmu"_*.deb) || fail "no binNMU package"
    if [ -n "${binnmu_deb:-}" ]; then
        grep -q "Test #" "$home/binnmu.log" && fail "the nocheck build ran the tests"
        [ "$(dpkg-deb -f "$binnmu_deb" Version)" = "$binnmu" ] || fail "the binNMU is not $binnmu"
        dpkg-deb -f "$binnmu_deb" Depends | grep -qF "sarnwick-data (= $version)" ||
            fail "the binNMU does not depend on sarnwick-data $version"
        dpkg-deb -x "$binnmu_deb" "$work/binnmu"
        [ "$("$work/binnmu/usr/games/sarnwick" --version)" = "Sarnwick $upstream" ] ||
            fail "the binNMU's game is not version $upstream"
        day=$(date -u -d "$binnmu_date" +%Y-%m-%d)
        zcat "$work/binnmu/usr/share/man/man6/sarnwick.6.gz" | head -n 1 | grep -qF " $day " ||
            fail "the binNMU's manual page is not dated $day"
    fi

    step "a user's own install into ~/.local, built from $orig alone"
    as_player "$builder" sh -euc '
        tar -xf "$1"
        [ ! -e "sarnwick-$2/debian" ]
        cmake -S "sarnwick-$2" -B build -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF >/dev/null
        cmake --build build -j "$3" --target sarnwick >/dev/null
        cmake --install build --prefix "$HOME/.local" >/dev/null
    ' sh "$work/sarnwick_$upstream.orig.tar.xz" "$upstream" "${JOBS:-2}" ||
        fail "the build and install from the orig tarball"
    exit $status
) >"$work/builds.log" 2>&1 &
builds=$!

step "apt-get install $game_deb $data_deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
    "$game_deb" "$data_deb"
owned=$(dpkg-query -L sarnwick sarnwick-data)
player=sarnwick-player$$
new_player "$player"
step "the installed game, played by $player"
play_installed "$player" /usr/games/sarnwick || fail "the installed game, played by $player"
page=$(as_player "$player" man -w sarnwick) || fail "man -w sarnwick finds no manual page"
[ "$page" = /usr/share/man/man6/sarnwick.6.gz ] || fail "man -w sarnwick gives '$page'"
zcat "$page" | mandoc -Tlint -W warning || fail "mandoc -Tlint finds faults in the manual page"
# The package's build is dated by its changelog's entry (SOURCE_DATE_EPOCH).
day=$(date -u -d "@$(dpkg-parsechangelog -S Timestamp)" +%Y-%m-%d)
zcat "$page" | head -n 1 | grep -qF " $day " || fail "the manual page is not dated $day"
desktop-file-validate /usr/share/applications/$app_id.desktop || fail "desktop-file-validate"
# The validator's one note is the id's top-level domain, which it does not know: "invalid" is
# reserved never to be anyone's (README.md, "Packaging").
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
if report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1); then
    echo "$report" | grep -E '^[EWIP]: ' |
        grep -vE "^I: $app_id:[0-9]+: cid-maybe-not-rdns $app_id\$" &&
        fail "appstreamcli validate finds more in $metainfo: $report"
else
    fail "appstreamcli validate: $report"
fi

step "autopkgtest $dsc $game_deb $data_deb -- null"
autopkgtest "$dsc" "$game_deb" "$data_deb" -- null >"$work/autopkgtest.log" 2>&1 ||
    { cat "$work/autopkgtest.log"; fail "autopkgtest"; }
grep -A3 "@@@ summary" "$work/autopkgtest.log"

step "apt-get purge sarnwick sarnwick-data"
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

wait "$builds" || fail "the builds of $builder"
step "the binNMU and the build from the orig tarball, by $builder: their log"
cat "$work/builds.log"
home=$(getent passwd "$builder" | cut -d: -f6)
play_installed "$builder" "$home/.local/games/sarnwick" || fail "the game in ~/.local"
desktop-file-validate "$home/.local/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate of the entry in ~/.local"
# The README's PATH and MANPATH for ~/.local.
found=$(as_player "$builder" sh -c 'PATH="$HOME/.local/games:$PATH" command -v sarnwick') ||
    fail "sarnwick is not on the PATH with ~/.local/games"
[ "$found" = "$home/.local/games/sarnwick" ] || fail "sarnwick on the PATH is '$found'"
page=$(as_player "$builder" sh -c 'MANPATH="$HOME/.local/share/man:" man -w sarnwick') ||
    fail "man -w sarnwick finds no manual page in ~/.local"
[ "$page" = "$home/.local/share/man/man6/sarnwick.6.gz" ] || fail "man -w sarnwick gives '$page'"

[ $status = 0 ] && step "test-package: all passed"
exit $status
