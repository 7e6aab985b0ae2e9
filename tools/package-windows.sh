#!/bin/sh
# Puts the Windows game into one folder and zips it: what a player unpacks and double-clicks.
#
#   tools/package-windows.sh BUILD SDL_PREFIX DIST
#
# BUILD is the Windows build folder (its sarnwick.exe, its version in CMakeCache.txt), SDL_PREFIX
# what tools/build-sdl-windows.sh made. Writes DIST/sarnwick-<version>-windows-x64.zip, holding
# the folder sarnwick-<version>-windows-x64/: sarnwick.exe, SDL2.dll, SDL2_mixer.dll, sounds\,
# README.txt, LICENSE.txt and licenses\ (the notices packaging/windows/licenses.txt lists).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
sdl=$2
dist=$3

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
if [ -z "$version" ]; then
    echo "package-windows: no project version in $build/CMakeCache.txt" >&2
    exit 1
fi
name="sarnwick-$version-windows-x64"
stage="$build/package/$name"
rm -rf "$build/package"
mkdir -p "$stage/sounds" "$stage/licenses" "$dist"

# Text files for Notepad: CR LF line ends.
crlf() {
    sed 's/\r$//; s/$/\r/' "$1" >"$2"
}

cp "$build/sarnwick.exe" "$stage/"
x86_64-w64-mingw32-strip --strip-unneeded "$stage/sarnwick.exe"
cp "$sdl/bin/SDL2.dll" "$sdl/bin/SDL2_mixer.dll" "$stage/"
cp "$here"/lib/*.mp3 "$here"/lib/*.wav "$stage/sounds/"
sed "s/@VERSION@/$version/" "$here/packaging/windows/README.txt" >"$build/package/README.txt"
crlf "$build/package/README.txt" "$stage/README.txt"
crlf "$here/LICENSE" "$stage/LICENSE.txt"
# The notices of everything in the zip, as packaging/windows/licenses.txt lists them, checked
# against the DLLs in the folder and the libraries linked into the program.
list="$here/packaging/windows/licenses.txt"
grep -v -e '^#' -e '^[[:space:]]*$' "$list" | while read -r notice source covers; do
    case "$source" in
    sdl:*) from="$sdl/${source#sdl:}" ;;
    sdl-source:*) from=$(ls -d "$sdl"/../src/${source#sdl-source:} 2>/dev/null | head -n 1) ;;
    deb:*:*)
        package=${source#deb:}
        from="/usr/share/doc/${package%%:*}/copyright"
        awk -v part="${package#*:}" -f "$here/tools/copyright-part.awk" "$from" "$from" \
            >"$build/package/$notice"
        from="$build/package/$notice"
        ;;
    deb:*) from="/usr/share/doc/${source#deb:}/copyright" ;;
    repo:*) from="$here/${source#repo:}" ;;
    *) from="" ;;
    esac
    if [ ! -s "$from" ]; then
        echo "package-windows: no text for licenses/$notice from $source" >&2
        exit 1
    fi
    crlf "$from" "$stage/licenses/$notice"
done
sh "$here/tools/check-windows-notices.sh" "$stage" "$build/sarnwick.map"

# The same files give the same archive: fixed times, names in order.
# One zip in DIST, this version's, so that the next step finds it by its pattern.
rm -f "$dist"/sarnwick-*-windows-x64.zip
zip="$(cd "$dist" && pwd)/$name.zip"
(cd "$build/package" && find "$name" -type f | LC_ALL=C sort >files.txt &&
    cmake -E tar cf "$zip" --format=zip --mtime="2026-01-01 00:00:00" --files-from=files.txt)
echo "Windows package: $zip ($(du -k "$zip" | cut -f1) KiB)"
