#!/bin/sh
# What Explorer shows of sarnwick.exe and what Windows reads before it starts it: the game's
# icon in the sizes Windows asks for, the version information of the project's version, and the
# manifest (long paths, the UTF-8 code page, Windows 7 to 11). Read from the program's resource
# section with icoutils' wrestool.
#
#   tests/windows/program_resources.sh PROGRAM VERSION
set -eu
program=$1
version=$2
fail() {
    echo "program_resources: $program: $*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wrestool -x --type=group_icon -o "$work/icon.ico" "$program" 2>/dev/null || true
[ -s "$work/icon.ico" ] || fail "no icon"
for size in 16 24 32 48 256; do
    icotool -l "$work/icon.ico" | grep -q -- "--width=$size --height=$size" ||
        fail "no ${size}x$size icon"
done

wrestool -x -R --type=version -o "$work/version" "$program" 2>/dev/null || true
[ -s "$work/version" ] || fail "no version information"
strings -a -el "$work/version" >"$work/version.txt"
for name in FileVersion ProductVersion; do
    grep -A1 -x "$name" "$work/version.txt" | tail -n 1 | grep -q -x -F "$version" ||
        fail "$name is not $version"
done
grep -q -x "Sarnwick" "$work/version.txt" || fail "no product name"
# The fixed part, which Explorer's Details tab shows as the file version: its signature, then
# the file and the product version as major.minor and patch.0, each word's low half first.
le16() { printf '%02x %02x' $(($1 % 256)) $(($1 / 256)); }
IFS=. read -r major minor patch <<VERSION
$version
VERSION
numbers="$(le16 "$minor") $(le16 "$major") 00 00 $(le16 "$patch")"
od -An -v -tx1 "$work/version" | tr -s ' \n' '  ' |
    grep -q -F "bd 04 ef fe 00 00 01 00 $numbers $numbers" ||
    fail "the fixed version numbers are not $version"

wrestool -x -R --type=24 -o "$work/manifest.xml" "$program" 2>/dev/null || true
[ -s "$work/manifest.xml" ] || fail "no manifest"
for part in '<longPathAware[^>]*>true</longPathAware>' \
    '<activeCodePage[^>]*>UTF-8</activeCodePage>' \
    '<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>' \
    '<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>' \
    '<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'; do
    grep -q -e "$part" "$work/manifest.xml" || fail "the manifest has no $part"
done
echo "program_resources: $program has its icon, version $version and manifest"
