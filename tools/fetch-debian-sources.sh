#!/bin/sh
# Fetches and unpacks Debian source packages with `apt-get source`, through a scratch apt
# configuration: the machine's configured package sources, turned into source entries, with
# lists, cache and state of its own inside FOLDER/apt. The system's apt configuration and state
# are only read. Nothing else is downloaded.
#
#   tools/fetch-debian-sources.sh FOLDER PACKAGE...
#
# The sources are unpacked in FOLDER/src, once: a second run with the same packages only checks
# the stamp (FOLDER/src/fetched.stamp), so a failed build that calls it again fetches nothing.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: tools/fetch-debian-sources.sh FOLDER PACKAGE..." >&2
    exit 2
fi
out=$1
shift
mkdir -p "$out"
out=$(cd "$out" && pwd)
src="$out/src"
wanted=$(printf '%s\n' "$@" | sort)

# An empty stamp is from a fetch made before stamps named their packages (build-sdl-windows.sh's).
stamp="$src/fetched.stamp"
if [ -f "$stamp" ] && { [ ! -s "$stamp" ] || [ "$(cat "$stamp")" = "$wanted" ]; }; then
    exit 0
fi

for tool in dpkg-source apt-get apt-config; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "fetch-debian-sources: $tool is missing (apt and dpkg-dev install it)" >&2
        exit 1
    fi
done

apt_dir="$out/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
    "$apt_dir/state"

eval "$(apt-config shell SYSTEM_LIST Dir::Etc::SourceList/f SYSTEM_PARTS Dir::Etc::SourceParts/d)"

# One-line entries: every "deb" line becomes a "deb-src" line with the same options and suites.
to_source_lines() {
    sed -n 's/^[[:space:]]*deb[[:space:]]\{1,\}/deb-src /p' "$1"
}

# deb822 stanzas: whatever types a stanza lists, its copy asks for sources only. A stanza
# without "deb" among its types (one already of sources, or of something else) is left out.
to_source_stanzas() {
    awk '
        function flush() {
            if (body != "" && wanted) printf "%s\n", body
            body = ""; wanted = 0
        }
        /^[[:space:]]*$/ { flush(); next }
        /^[Tt]ypes:/ {
            n = split(substr($0, 7), types, /[[:space:]]+/)
            for (i = 1; i <= n; i++) if (types[i] == "deb") wanted = 1
            body = body "Types: deb-src\n"
            next
        }
        { body = body $0 "\n" }
        END { flush() }
    ' "$1"
}

: >"$apt_dir/sources.list"
if [ -f "$SYSTEM_LIST" ]; then
    to_source_lines "$SYSTEM_LIST" >>"$apt_dir/sources.list"
fi
if [ -d "$SYSTEM_PARTS" ]; then
    for part in "$SYSTEM_PARTS"*.list; do
        [ -f "$part" ] && to_source_lines "$part" >>"$apt_dir/sources.list"
    done
    for part in "$SYSTEM_PARTS"*.sources; do
        [ -f "$part" ] && to_source_stanzas "$part" >"$apt_dir/sources.list.d/$(basename "$part")"
    done
fi

scratch_apt() {
    apt-get -q \
        -o Dir::Etc::SourceList="$apt_dir/sources.list" \
        -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
        -o Dir::State="$apt_dir/state" \
        -o Dir::State::Lists="$apt_dir/lists" \
        -o Dir::Cache="$apt_dir/cache" \
        -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="" \
        -o APT::Sandbox::User="$(id -un)" \
        "$@"
}

rm -rf "$src"
mkdir -p "$src"
echo "fetching Debian's sources of $*"
scratch_apt update >"$out/apt-update.log" 2>&1 || {
    cat "$out/apt-update.log" >&2
    exit 1
}
(cd "$src" && scratch_apt source "$@") >"$out/apt-source.log" 2>&1 || {
    cat "$out/apt-source.log" >&2
    exit 1
}
printf '%s\n' "$wanted" >"$src/fetched.stamp"
