#!/usr/bin/env bash
# Synthesises the game's music and sound effects into lib/ from nothing but sox and lame.
# Every sound is built from oscillators and noise, so the results are ours to ship.
#   sh tools/make-soundtrack.sh [output folder, default lib]
# The tracks are mono 64 kbit/s MP3 (encoded by lame, whose header lets decoders drop the
# encoder delay, so the loops join without a gap); the effects are mono 16-bit 22050 Hz WAV.
set -eu

out=${1:-"$(dirname "$0")/../lib"}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=44100

# note <file> <wave> <pitch|r> <samples> <gain dB> [duty %]
# One note with a short attack and release, or a rest when the pitch is r.
note() {
    local file=$1 wave=$2 pitch=$3 len=$4 gain=$5 duty=${6:-50}
    if [ "$pitch" = r ]; then
        sox -r $rate -c 1 -n -b 16 "$file" trim 0 "${len}s"
        return
    fi
    local release=$((len / 3))
    case $wave in
    square) sox -r $rate -c 1 -n -b 16 "$file" synth "${len}s" square "$pitch" 0 0 "$duty" \
        fade q 200s "${len}s" "${release}s" gain "$gain" ;;
    *) sox -r $rate -c 1 -n -b 16 "$file" synth "${len}s" "$wave" "$pitch" \
        fade q 200s "${len}s" "${release}s" gain "$gain" ;;
    esac
}

# drum <file> <k|s|h|r> <samples>: kick, snare, hi-hat or rest, padded to the step length.
drum() {
    local file=$1 kind=$2 len=$3 hit
    case $kind in
    k) hit=5000 ;;
    s) hit=4000 ;;
    h) hit=1200 ;;
    *) sox -r $rate -c 1 -n -b 16 "$file" trim 0 "${len}s"; return ;;
    esac
    local rest=$((len - hit))
    case $kind in
    k) sox -r $rate -c 1 -n -b 16 "$file" synth "${hit}s" sine 150:45 \
        fade q 20s "${hit}s" "$((hit - 100))s" gain -4 pad 0 "${rest}s" ;;
    s) sox -r $rate -c 1 -n -b 16 "$file" synth "${hit}s" noise synth "${hit}s" square mix 190 gain -8 \
        highpass 600 fade q 10s "${hit}s" "$((hit - 50))s" gain -14 pad 0 "${rest}s" ;;
    h) sox -r $rate -c 1 -n -b 16 "$file" synth "${hit}s" noise gain -10 highpass 7000 \
        fade q 10s "${hit}s" "$((hit - 50))s" gain -16 pad 0 "${rest}s" ;;
    esac
}

# voice <out.wav> <step samples> <wave> <gain dB> <duty %> <tokens...>
# Tokens are pitch:steps (r for a rest); notes are cached, then joined end to end.
voice() {
    local file=$1 step=$2 wave=$3 gain=$4 duty=$5
    shift 5
    local parts=() token pitch steps cached
    for token in "$@"; do
        pitch=${token%%:*}
        steps=${token##*:}
        cached="$work/$wave-$duty-$gain-$pitch-$((steps * step)).wav"
        [ -f "$cached" ] || note "$cached" "$wave" "$pitch" $((steps * step)) "$gain" "$duty"
        parts+=("$cached")
    done
    sox "${parts[@]}" "$file"
}

# drums <out.wav> <step samples> <tokens...>: tokens are k, s, h or r with :steps.
drums() {
    local file=$1 step=$2
    shift 2
    local parts=() token kind steps cached
    for token in "$@"; do
        kind=${token%%:*}
        steps=${token##*:}
        cached="$work/drum-$kind-$((steps * step)).wav"
        [ -f "$cached" ] || drum "$cached" "$kind" $((steps * step))
        parts+=("$cached")
    done
    sox "${parts[@]}" "$file"
}

# bars <pattern> <count>: repeats a drum bar.
bars() {
    local i
    for ((i = 0; i < $2; i++)); do echo "$1"; done
}

# track <name.mp3> <total samples>: mixes lead, bass and drums of $work and encodes the loop.
track() {
    sox -m -v 0.5 "$work/lead.wav" -v 0.6 "$work/bass.wav" -v 0.5 "$work/drums.wav" "$work/mix.wav" \
        trim 0 "${2}s" norm -6
    lame --quiet -m m --cbr -b 64 "$work/mix.wav" "$out/$1"
}

# Title and village: a pastoral tune in A minor, 120 beats a minute, 32 seconds.
step=11025
voice "$work/lead.wav" $step square -9 25 \
    A4:2 C5:2 E5:3 D5:1 C5:2 B4:2 A4:4 G4:2 A4:2 B4:2 C5:2 D5:2 B4:2 G4:4 \
    A4:2 C5:2 E5:3 G5:1 F5:2 E5:2 D5:4 C5:2 D5:2 E5:2 B4:2 A4:8 \
    F5:3 E5:1 D5:2 C5:2 E5:3 D5:1 C5:2 A4:2 D5:3 C5:1 B4:2 G4:2 C5:4 E5:4 \
    A4:2 C5:2 E5:3 D5:1 C5:2 B4:2 A4:2 G4:2 F4:2 A4:2 C5:2 B4:2 A4:6 r:2
voice "$work/bass.wav" $step triangle -4 50 \
    A2:2 E3:2 A2:2 E3:2 A2:2 E3:2 A2:2 E3:2 G2:2 D3:2 G2:2 D3:2 G2:2 D3:2 G2:2 D3:2 \
    A2:2 E3:2 A2:2 E3:2 D3:2 A2:2 D3:2 A2:2 C3:2 G2:2 E2:2 B2:2 A2:2 E3:2 A2:2 E3:2 \
    F2:2 C3:2 F2:2 C3:2 C3:2 G2:2 A2:2 E3:2 G2:2 D3:2 G2:2 D3:2 C3:2 G2:2 C3:2 G2:2 \
    A2:2 E3:2 A2:2 E3:2 A2:2 E3:2 G2:2 D3:2 F2:2 C3:2 E2:2 B2:2 A2:2 E3:2 A2:4
# shellcheck disable=SC2046
drums "$work/drums.wav" $step $(bars "k:2 h:2 s:2 h:2" 15) k:2 h:2 r:4
track zan.mp3 $((128 * step))

# General store: a bouncy C major tune, 150 beats a minute, 25.6 seconds.
step=8820
voice "$work/lead.wav" $step square -10 50 \
    C5:1 E5:1 G5:1 E5:1 C5:1 E5:1 G5:2 A5:1 G5:1 F5:1 E5:1 D5:2 r:2 \
    B4:1 D5:1 F5:1 D5:1 B4:1 D5:1 F5:2 G5:1 F5:1 E5:1 D5:1 C5:2 r:2 \
    E5:1 G5:1 C6:2 B5:1 A5:1 G5:2 F5:1 A5:1 G5:1 F5:1 E5:2 C5:2 \
    D5:1 E5:1 F5:1 G5:1 A5:1 B5:1 C6:2 G5:2 E5:2 C5:4 \
    F5:2 A5:2 C6:2 A5:2 G5:2 E5:2 C5:4 F5:1 E5:1 D5:1 C5:1 D5:2 G5:2 E5:4 r:4 \
    F5:2 A5:2 C6:2 A5:2 G5:2 E5:2 C5:2 E5:2 D5:1 E5:1 F5:1 D5:1 G5:2 B4:2 C5:4 r:4
bounce() { echo "$1:1 r:1 $2:1 r:1 $1:1 r:1 $2:1 r:1"; }
# shellcheck disable=SC2046
voice "$work/bass.wav" $step triangle -3 50 \
    $(bounce C3 G3) F2:1 r:1 C3:1 r:1 G2:1 r:1 D3:1 r:1 $(bounce G2 D3) $(bounce C3 G3) \
    $(bounce C3 G3) F2:1 r:1 C3:1 r:1 C3:1 r:1 G3:1 r:1 $(bounce G2 D3) $(bounce C3 G3) \
    $(bounce F2 C3) $(bounce C3 G3) $(bounce G2 D3) $(bounce C3 G3) \
    $(bounce F2 C3) $(bounce C3 G3) $(bounce G2 D3) C3:1 r:1 G2:1 r:1 C3:2 r:2
# shellcheck disable=SC2046
drums "$work/drums.wav" $step $(bars "k:1 h:1 s:1 h:1 k:1 h:1 s:1 h:1" 15) k:1 h:1 s:1 h:1 k:2 r:2
track spira.mp3 $((128 * step))

# Palace gardens: a calm waltz in D major, 94 beats a minute, about 31 seconds.
step=14112
voice "$work/lead.wav" $step triangle -3 50 \
    F#5:4 A5:2 G5:2 F#5:2 E5:2 D5:4 E5:2 F#5:6 \
    B5:4 A5:2 G5:2 F#5:2 E5:2 A5:4 G5:2 E5:6 \
    F#5:4 A5:2 D6:2 C#6:2 B5:2 A5:4 F#5:2 G5:6 \
    E5:2 F#5:2 G5:2 A5:2 B5:2 C#6:2 D6:4 C#6:2 D6:5 r:1
waltz() { echo "$1:2 $2:2 $3:2"; }
# shellcheck disable=SC2046
voice "$work/bass.wav" $step square -14 25 \
    $(waltz D3 A3 F#3) $(waltz G2 D3 B2) $(waltz D3 A3 F#3) $(waltz D3 A3 F#3) \
    $(waltz G2 D3 B2) $(waltz E3 B3 G3) $(waltz A2 E3 C#3) $(waltz A2 E3 C#3) \
    $(waltz D3 A3 F#3) $(waltz B2 F#3 D3) $(waltz D3 A3 F#3) $(waltz G2 D3 B2) \
    $(waltz E3 B3 G3) $(waltz A2 E3 C#3) $(waltz A2 E3 C#3) D3:4 r:2
# shellcheck disable=SC2046
drums "$work/drums.wav" $step $(bars "k:2 h:2 h:2" 15) k:2 r:4
track Makambo.mp3 $((96 * step))

# Battle: a driving E minor tune, 167 beats a minute, 23 seconds.
step=7938
voice "$work/lead.wav" $step square -10 50 \
    E5:2 B4:1 E5:1 G5:2 F#5:1 E5:1 D5:2 A4:1 D5:1 F#5:2 E5:1 D5:1 \
    C5:2 G4:1 C5:1 E5:2 D5:1 C5:1 B4:3 C5:1 D5:2 D#5:2 \
    E5:2 B4:1 E5:1 G5:2 A5:1 B5:1 C6:2 B5:1 A5:1 G5:2 F#5:2 \
    E5:1 F#5:1 G5:1 A5:1 B5:2 D#5:2 E5:6 r:2 \
    G5:1 F#5:1 E5:1 F#5:1 G5:2 B5:2 A5:1 G5:1 F#5:1 G5:1 A5:2 C6:2 \
    B5:2 A5:1 G5:1 F#5:2 E5:2 D#5:4 B4:4 \
    E5:1 E5:1 G5:1 E5:1 A5:1 E5:1 B5:1 E5:1 C6:2 B5:2 A5:2 G5:2 \
    F#5:2 G5:2 A5:2 D#5:2 E5:4 r:4
drive() { echo "$1:1 $2:1 $1:1 $2:1 $1:1 $2:1 $1:1 $2:1"; }
# shellcheck disable=SC2046
voice "$work/bass.wav" $step triangle -2 50 \
    $(drive E2 E3) $(drive D2 D3) $(drive C2 C3) $(drive B1 B2) \
    $(drive E2 E3) $(drive A1 A2) $(drive E2 E3) $(drive E2 E3) \
    $(drive E2 E3) $(drive A1 A2) $(drive E2 E3) $(drive B1 B2) \
    $(drive E2 E3) $(drive A1 A2) $(drive B1 B2) E2:1 E3:1 E2:1 E3:1 E2:2 r:2
# shellcheck disable=SC2046
drums "$work/drums.wav" $step $(bars "k:1 h:1 s:1 h:1 k:1 k:1 s:1 h:1" 15) k:1 h:1 s:1 h:1 k:2 r:2
track "Vampire Killer.mp3" $((128 * step))

# Sound effects.
fx() {
    local name=$1
    shift
    sox -V1 -r 22050 -c 1 -n -b 16 "$work/fx.wav" "$@"
    sox "$work/fx.wav" "$out/$name" norm -3
}

# Footsteps: a dull thud and a short scrape, darker on softer ground.
fx "Earth slow.wav" synth 0.22 brownnoise synth 0.22 sine mix 90:50 lowpass 700 \
    fade q 0.005 0.22 0.18
fx "Leaves slow.wav" synth 0.35 pinknoise highpass 1500 tremolo 38 80 \
    fade q 0.02 0.35 0.25
fx "FrstLvs.wav" synth 0.45 pinknoise bandpass 3000 2000h tremolo 23 90 \
    fade q 0.03 0.45 0.3
fx "Carpet slow.wav" synth 0.18 brownnoise lowpass 350 fade q 0.01 0.18 0.15
fx "Wood 1 slow.wav" synth 0.16 sine 230:170 synth 0.16 brownnoise mix bandpass 400 300h \
    fade q 0.001 0.16 0.15
fx "Footsteps L2.wav" synth 0.12 whitenoise bandpass 1100 900h fade q 0.002 0.12 0.11
fx "Footsteps L3.wav" synth 0.13 whitenoise bandpass 950 800h fade q 0.002 0.13 0.12
fx "Footsteps R3.wav" synth 0.12 whitenoise bandpass 1250 900h fade q 0.002 0.12 0.11
fx "Footsteps R4.wav" synth 0.14 whitenoise bandpass 850 700h fade q 0.002 0.14 0.13
# A door on dry hinges: a rasping tone that slides up and down, trembling.
fx "Creaky slow.wav" synth 1.1 sawtooth 170:260 synth 1.1 sawtooth mix 175:245 \
    bandpass 900 700h tremolo 17 70 fade q 0.05 1.1 0.3
# A key turned in a lock: two metallic clicks.
ping() {
    sox -r 22050 -c 1 -n -b 16 "$work/$1" synth "$2" sine "$3" synth "$2" sine mix "$4" \
        fade q 0.001 "$2" "$(awk "BEGIN { print $2 - 0.005 }")" pad 0 "$5"
}
ping p1.wav 0.05 2600 3900 0.09
ping p2.wav 0.07 2100 3300 0.02
sox "$work/p1.wav" "$work/p2.wav" "$out/lock.wav" norm -3
# Coins: a few bright pings, one after another.
ping p1.wav 0.2 4200 6300 0.0
ping p2.wav 0.2 3700 5400 0.0
ping p3.wav 0.35 4700 7050 0.05
sox "$work/p1.wav" "$work/p2.wav" "$work/p3.wav" "$out/money-spent.wav" norm -3
# A blade whooshing through the air (two swings, so the two misses differ).
fx "miss1.wav" synth 0.3 pinknoise sinc 600-3500 fade q 0.1 0.3 0.18 tremolo 6 40
fx "miss2.wav" synth 0.36 pinknoise sinc 400-2200 fade q 0.14 0.36 0.2 tremolo 5 40
# A shield taking a blow: a dull clang of inharmonic partials.
fx "block.wav" synth 0.4 sine 440 synth 0.4 sine mix 657 synth 0.4 sine mix 1103 \
    synth 0.4 brownnoise mix fade q 0.001 0.4 0.38 lowpass 2500
# Steel on steel: a crack and a long bright ring.
fx "sword.wav" synth 0.6 sine 1800 synth 0.6 sine mix 2770 synth 0.6 sine mix 4130 \
    synth 0.6 whitenoise mix highpass 900 fade q 0.001 0.6 0.58
# A low voice pushed out in pain: a buzzing tone that falls, shaped like a vowel.
fx "Grunts Male.wav" synth 0.38 sawtooth 135:85 synth 0.38 sawtooth mix 137:86 \
    bandpass 600 400h lowpass 1800 tremolo 28 30 fade q 0.03 0.38 0.2
# A drop of water: a short rising whistle.
fx "drop.wav" synth 0.14 sine 700:1900 fade q 0.002 0.14 0.12

du -sh "$out"
