#!/bin/sh
# Builds the sound benchmark, makes a 3-minute track from the title track and measures.
#   sh tools/bench-audio.sh [build folder, default build-bench]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-bench}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF -DSARNWICK_BENCH=ON >/dev/null
cmake --build "$dir" -j 4 --target bench_audio >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox "$root/lib/zan.mp3" "$work/long.wav" repeat 1 trim 0 180
lame --quiet -m j --cbr -b 128 --resample 44.1 "$work/long.wav" "$work/three-minutes.mp3"
"$dir/bench_audio" "$work/three-minutes.mp3"
