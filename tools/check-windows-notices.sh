#!/bin/sh
# Checks the notices of the Windows game's folder (staged or unpacked from the zip) against what
# it holds and what its program links in: every notice packaging/windows/licenses.txt lists is in
# licenses\, every DLL in the folder is covered by one, and so is the Debian package of every
# library in sarnwick.exe's link map (the toolchain's runtime included). The map's relative paths
# are the build's own libraries, whose licence is LICENSE.txt.
#
#   tools/check-windows-notices.sh FOLDER MAP
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
folder=$1
map=$2
list="$here/packaging/windows/licenses.txt"
status=0
fail() {
    echo "check-windows-notices: $1" >&2
    status=1
}

[ -s "$map" ] || {
    echo "check-windows-notices: no link map at $map" >&2
    exit 1
}
entries=$(grep -v -e '^#' -e '^[[:space:]]*$' "$list")
covered=" $(printf '%s\n' "$entries" | awk '{ for (i = 3; i <= NF; i++) printf "%s ", $i }')"

for notice in $(printf '%s\n' "$entries" | awk '{ print $1 }'); do
    [ -s "$folder/licenses/$notice" ] || fail "licenses/$notice is missing or empty"
done
[ -s "$folder/LICENSE.txt" ] || fail "LICENSE.txt is missing or empty"

for dll in "$folder"/*.dll; do
    [ -e "$dll" ] || continue
    case "$covered" in
    *" $(basename "$dll") "*) ;;
    *) fail "$(basename "$dll") has no notice in licenses/" ;;
    esac
done

linked=$(sed -n 's/^LOAD \(\/.*\)$/\1/p' "$map" | sort -u)
[ -n "$linked" ] || fail "the link map names no library"
for library in $linked; do
    package=$(dpkg -S "$(realpath "$library")" 2>/dev/null | sed -n '1s/:.*//p')
    if [ -z "$package" ]; then
        fail "$library is linked in but comes from no Debian package"
        continue
    fi
    case "$covered" in
    *" deb:$package "*) ;;
    *) fail "$(basename "$library") (Debian's $package) is linked in but has no notice" ;;
    esac
done
exit "$status"
