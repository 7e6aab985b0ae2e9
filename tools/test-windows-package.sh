#!/bin/sh
# The Windows zip as a player gets it: unpacked into a folder of its own, its files checked, and
# the game in it started from another folder under wine, where it must play its title track (into
# SDL's disk driver) and, without an audio device, print nothing of the libraries'.
#
#   tools/test-windows-package.sh ZIP WORK [MAP]
#
# WORK is a scratch folder (the unpacked game, the wine prefix, the terminal logs), kept for a look.
# MAP is the link map of the build's sarnwick.exe (by default sarnwick.map in the folder above
# WORK, the build folder), against which the zip's notices are checked.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
map=${3:-$(dirname "$2")/sarnwick.map}
rm -rf "$work/unpacked" "$work/started-here"
mkdir -p "$work/unpacked" "$work/started-here"
work=$(cd "$work" && pwd)
name=$(basename "$zip" .zip)
game="$work/unpacked/$name"

(cd "$work/unpacked" && cmake -E tar xf "$zip")
for file in sarnwick.exe SDL2.dll SDL2_mixer.dll README.txt LICENSE.txt licenses/SDL2.txt \
    licenses/SDL2_mixer.txt licenses/MuseScore_General.txt; do
    [ -f "$game/$file" ] || {
        echo "test-windows-package: $name has no $file" >&2
        exit 1
    }
done
for sound in "$here"/lib/*.mp3 "$here"/lib/*.wav; do
    [ -f "$game/sounds/$(basename "$sound")" ] || {
        echo "test-windows-package: $name has no sounds/$(basename "$sound")" >&2
        exit 1
    }
done
# A notice for every library in the zip and in the program, winpthreads' MIT notice and the
# runtime exception of GCC's libraries among them.
sh "$here/tools/check-windows-notices.sh" "$game" "$map"
while read -r notice phrase; do
    grep -q -F "$phrase" "$game/licenses/$notice" || {
        echo "test-windows-package: licenses/$notice does not say \"$phrase\"" >&2
        exit 1
    }
done <<'NOTICES'
winpthreads.txt Files: mingw-w64-libraries/winpthreads/*
winpthreads.txt Permission is hereby granted, free of charge
gcc-runtime.txt GCC RUNTIME LIBRARY EXCEPTION
mingw-w64.txt mingw-w64-crt
SDL2-bundled.txt Files: src/libm/*
dr_libs.txt MIT No Attribution
SDL2_mixer.txt Sam Lantinga
NOTICES
# Nothing in it names the folders it was made in (the source tree, the build folder), in either
# slash or encoding: the program would keep its saves there if the folder existed.
build=$(cd "$(dirname "$map")" && pwd)
find "$game" -type f | while read -r file; do
    { strings -a "$file"; strings -a -el "$file"; } >"$work/strings.txt"
    for folder in "$here" "$build"; do
        for spelling in "$folder" "$(printf '%s' "$folder" | tr / '\\')"; do
            if grep -q -F -e "$spelling" "$work/strings.txt"; then
                echo "test-windows-package: ${file#"$game"/} names $spelling" >&2
                exit 1
            fi
        done
    done
done
version=${name#sarnwick-}
sh "$here/tests/windows/program_resources.sh" "$game/sarnwick.exe" "${version%-windows-x64}"
# The runtime is linked in: the program needs Windows' own DLLs and the two beside it, no other.
foreign=$(x86_64-w64-mingw32-objdump -p "$game/sarnwick.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    grep -v -i -x -E 'kernel32\.dll|msvcrt\.dll|ole32\.dll|shell32\.dll|user32\.dll|advapi32\.dll' ||
    true)
if [ -n "$foreign" ]; then
    echo "test-windows-package: sarnwick.exe needs DLLs Windows does not have: $foreign" >&2
    exit 1
fi

prefix="$work/wine-prefix"
sh "$here/tools/wine-prefix.sh" start "$prefix"
status=0
for mode in heard silent; do
    (cd "$work/started-here" &&
        sh "$here/tests/windows/game_sound_in_tmux.sh" "$mode" "$work/$mode" \
            env WINEPREFIX="$prefix" WINEDEBUG=-all /usr/lib/wine/wine64 "$game/sarnwick.exe") ||
        status=1
done
sh "$here/tools/wine-prefix.sh" stop "$prefix"
[ "$status" = 0 ] && echo "Windows package: $name unpacks, plays its title track, and stays quiet"
exit "$status"
