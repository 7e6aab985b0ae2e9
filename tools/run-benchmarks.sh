#!/bin/sh
# Runs every benchmark program built in the given folder.
set -e
dir=${1:-build-bench}
for b in "$dir"/bench_*; do
    [ -x "$b" ] || continue
    echo "== $b"
    (cd "$dir" && "./$(basename "$b")")
done
