#!/bin/sh
# Builds the sound benchmark, makes a 3-minute stereo track (128 kbit/s, as the soundtrack is
# encoded) from the title track and measures.
#   sh tools/bench-audio.sh [build folder, default build-bench]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-bench}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSARNWICK_TESTS=OFF -DSARNWICK_BENCH=ON >/dev/null
cmake --build "$dir" -j 4 --target bench_audio >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -nostdin -loglevel error -stream_loop 1 -i "$root/lib/zan.mp3" -t 180 -ac 2 -ar 44100 \
    -b:a 128k "$work/three-minutes.mp3"
"$dir/bench_audio" "$work/three-minutes.mp3"
