#!/usr/bin/env bash
# Makes the game's music and sound effects into lib/ from this repository and Debian's packages:
#   apt-get install fluidsynth musescore-general-soundfont python3-mido python3-numpy \
#       libebur128-dev libfftw3-dev sox lame ffmpeg
#   bash tools/make-soundtrack.sh [output folder, default lib]
# The four tracks are written as General MIDI scores (tools/soundtrack/), played by fluidsynth
# through the MuseScore General sound font (MIT licence, parts CC0 and public domain), and made
# into seamless loops: what rings on past the loop point is laid over the loop's start, as it
# would sound going round. Each is high-passed below 20 Hz (no DC), centred (its two sides
# brought to the same K-weighted loudness: the scores place their tunes left of centre),
# brought to the same integrated loudness (EBU R128, measured by libebur128 on the file as
# ffmpeg decodes it), its few loudest moments held down by a look-ahead peak limiter (ffmpeg's
# alimiter) so that an effect on top of them never drives the game's own limiter, and encoded by
# lame as joint stereo 128 kbit/s MP3 at 44.1 kHz, whose header lets decoders drop the encoder
# delay, so the loops join without a gap. The effects are synthesised by sox from oscillators and
# noise as mono 16-bit 22050 Hz WAV. Everything runs in sox's repeatable mode, so a second run
# gives the same files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../lib"}
font=/usr/share/sounds/sf3/MuseScore_General_Full.sf3
for tool in fluidsynth sox lame ffmpeg /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -f "$font" ] || { echo "missing: $font (musescore-general-soundfont)" >&2; exit 1; }
/usr/bin/python3 -c 'import mido, numpy, ctypes; ctypes.CDLL("libebur128.so.1")' 2>/dev/null ||
    { echo "missing: python3-mido, python3-numpy or libebur128-1" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=44100
# The tracks' common loudness, which the game's default volume and the effects' levels
# (tools/soundtrack/effects.py) are set against.
loudness=-16.5
# The most a track's samples may reach as the game decodes it. The game's mix limits at 0.75
# (-2.5 dBFS); at the default track volume (0.8) the loudest effect (the grunt, 0.39 or -8.2 dBFS
# as the game decodes it) must fit on top of the music's loudest moment without reaching that,
# so that no effect ever makes the limiter duck the music: (0.75 - 0.39) / 0.8 is -6.9 dBFS,
# and this leaves a little room under it.
most_peak=-7.1
# The peak limiter's first ceiling, under most_peak by what the encoder is expected to add to
# the peaks; each later pass corrects it by what the encoder added.
encoder_overshoot=0.2

# measure <loudness|lean|peak> <file>: the file's integrated loudness in LUFS, how much louder
# its left side is than its right in dB, or its highest sample in dBFS, as a player decodes it.
measure() {
    /usr/bin/python3 -B "$here/soundtrack/measure.py" "$1" "$2"
}

# track <score> <name.mp3>
track() {
    local score=$1 name=$2 seconds loop gain lean ceiling pass heard peak
    seconds=$(cd "$here/soundtrack" && /usr/bin/python3 -B compose.py "$score" "$work/$score.mid")
    fluidsynth -ni -q -r $rate -g 0.5 -O float -T wav -F "$work/raw.wav" "$font" "$work/$score.mid"
    sox -R -V1 "$work/raw.wav" -e floating-point -b 32 "$work/clean.wav" highpass 20
    loop=$(awk "BEGIN { printf \"%d\", $seconds * $rate + 0.5 }")
    sox -R "$work/clean.wav" "$work/head.wav" trim 0 "${loop}s"
    sox -R "$work/clean.wav" "$work/tail.wav" trim "${loop}s"
    sox -R -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" "$work/loop.wav"
    # The encoder takes a little off the loudness, moves the balance a little and lifts the
    # peaks, and the limiter takes a little off the loudness: measured on the encoded file, the
    # gain, the balance and the limiter's ceiling are set again until the file's loudness is
    # within 0.02 LU of the aim and its peak within 0.4 dB under the most.
    lean=$(measure lean "$work/loop.wav")
    gain=$(awk "BEGIN { print $loudness - ($(measure loudness "$work/loop.wav")) }")
    ceiling=$(awk "BEGIN { print $most_peak - $encoder_overshoot }")
    for pass in 1 2 3 4 5 6; do
        encode "$gain" "$lean" "$ceiling" "$name"
        heard=$(measure loudness "$out/$name")
        peak=$(measure peak "$out/$name")
        if awk "BEGIN { d = $heard - ($loudness); p = $most_peak - $peak
                        exit !(d <= 0.02 && d >= -0.02 && p >= 0 && p <= 0.4) }"; then
            break
        elif [ $pass = 6 ]; then
            echo "$name: $heard LUFS, decoded peak $peak dBFS after $pass passes" >&2
            exit 1
        fi
        lean=$(awk "BEGIN { print $lean + $(measure lean "$out/$name") }")
        gain=$(awk "BEGIN { print $gain + $loudness - ($heard) }")
        ceiling=$(awk "BEGIN { print $ceiling + $most_peak - 0.2 - ($peak) }")
    done
    echo "$name: $seconds s, $heard LUFS, peak $peak dBFS decoded (limited at $ceiling dBFS:" \
        "$reduction), left $(measure lean "$out/$name") dB over right, $pass passes"
}

# encode <gain dB> <lean dB> <ceiling dBFS> <name.mp3>: the loop at that gain, its left side
# turned down and its right up by half the lean, limited at the ceiling, into lib/; what the
# limiter took off in $reduction.
encode() {
    local left right
    left=$(awk "BEGIN { print 10 ^ (-($2) / 40) }")
    right=$(awk "BEGIN { print 10 ^ (($2) / 40) }")
    sox -R "$work/loop.wav" "$work/levelled.wav" remix "1v$left" "2v$right" gain "$1"
    limit "$work/levelled.wav" "$3" "$work/limited.wav"
    sox -R "$work/limited.wav" -b 16 "$work/final.wav"
    lame --quiet -q 2 -m j --cbr -b 128 --resample 44.1 "$work/final.wav" "$out/$4"
}

# limit <in.wav> <ceiling dBFS> <out.wav>: the loop through ffmpeg's look-ahead peak limiter,
# which turns both sides down together over the 5 ms before a peak that would pass the ceiling
# and lets them back up over 150 ms. So that it sounds where the loop comes round as anywhere
# else, it runs over the loop's last second, the loop and its first second, and the loop is cut
# out of the middle. Sets $reduction to what it took off.
limit() {
    local frames limit
    frames=$(soxi -s "$1")
    sox -R "$1" "$work/end.wav" trim "$((frames - rate))s"
    sox -R "$1" "$work/start.wav" trim 0 "${rate}s"
    sox -R "$work/end.wav" "$1" "$work/start.wav" -t f32 "$work/round.f32"
    limit=$(awk "BEGIN { print 10 ^ ($2 / 20) }")
    ffmpeg -nostdin -hide_banner -loglevel error -y -f f32le -ar $rate -ac 2 -i "$work/round.f32" \
        -af "alimiter=limit=$limit:attack=5:release=150:level=disabled:latency=1" \
        -f f32le "$work/limited.f32"
    reduction=$(/usr/bin/python3 -B "$here/soundtrack/reduction.py" "$work/round.f32" \
        "$work/limited.f32" $rate $rate "$frames")
    sox -R -t f32 -r $rate -c 2 "$work/limited.f32" "$3" trim "${rate}s" "${frames}s"
}

track title zan.mp3
track store spira.mp3
track gardens Makambo.mp3
track battle "Vampire Killer.mp3"

# Sound effects, each levelled to its target loudness: LU against the title music as the game
# plays it by default (tools/soundtrack/effects.py says how it is measured). Footsteps sit well
# under the music, as they come with every step; what the player does once (a door, a key,
# coins, a drop) and the blows of a fight stand level with it.
FOOTSTEP=-8
synth() {
    sox -R -V1 -r 22050 -c 1 -n -b 16 "$work/fx.wav" "$@"
}
# level <name> <target LU>: the last synthesised sound, levelled, into lib/.
level() {
    echo "$1: $(/usr/bin/python3 -B "$here/soundtrack/effects.py" "$work/fx.wav" "$out/$1" "$2")"
}
fx() {
    local name=$1 target=$2
    shift 2
    synth "$@"
    level "$name" "$target"
}

# Footsteps: a dull thud and a short scrape, darker on softer ground.
fx "Earth slow.wav" $FOOTSTEP synth 0.22 brownnoise synth 0.22 sine mix 90:50 lowpass 700 \
    fade q 0.005 0.22 0.18
fx "Leaves slow.wav" $FOOTSTEP synth 0.35 pinknoise highpass 1500 tremolo 38 80 \
    fade q 0.02 0.35 0.25
fx "FrstLvs.wav" $FOOTSTEP synth 0.45 pinknoise bandpass 3000 2000h tremolo 23 90 \
    fade q 0.03 0.45 0.3
fx "Carpet slow.wav" $FOOTSTEP synth 0.18 brownnoise lowpass 350 fade q 0.01 0.18 0.15
fx "Wood 1 slow.wav" $FOOTSTEP synth 0.16 sine 230:170 synth 0.16 brownnoise mix \
    bandpass 400 300h fade q 0.001 0.16 0.15
fx "Footsteps L2.wav" $FOOTSTEP synth 0.12 whitenoise bandpass 1100 900h fade q 0.002 0.12 0.11
fx "Footsteps L3.wav" $FOOTSTEP synth 0.13 whitenoise bandpass 950 800h fade q 0.002 0.13 0.12
fx "Footsteps R3.wav" $FOOTSTEP synth 0.12 whitenoise bandpass 1250 900h fade q 0.002 0.12 0.11
fx "Footsteps R4.wav" $FOOTSTEP synth 0.14 whitenoise bandpass 850 700h fade q 0.002 0.14 0.13
# A door on dry hinges: a rasping tone that slides up and down, trembling. Where the two saws'
# edges meet, the band-pass turns them into spikes 6 dB over the rest, which a mix at the
# default volumes cannot take without the limiter ducking the music: all-pass filters spread
# each edge out in time, leaving its spectrum, and so its loudness, as it was.
fx "Creaky slow.wav" 0 synth 1.1 sawtooth 170:260 synth 1.1 sawtooth mix 175:245 \
    bandpass 900 700h allpass 500 3q allpass 700 3q allpass 950 3q allpass 1250 3q \
    allpass 1600 3q tremolo 17 70 fade q 0.05 1.1 0.3
# A key turned in a lock: two metallic clicks.
ping() {
    sox -R -r 22050 -c 1 -n -b 16 "$work/$1" synth "$2" sine "$3" synth "$2" sine mix "$4" \
        fade q 0.001 "$2" "$(awk "BEGIN { print $2 - 0.005 }")" pad 0 "$5"
}
ping p1.wav 0.05 2600 3900 0.09
ping p2.wav 0.07 2100 3300 0.02
sox -R "$work/p1.wav" "$work/p2.wav" "$work/fx.wav"
level lock.wav -1
# Coins: a few bright pings, one after another.
ping p1.wav 0.2 4200 6300 0.0
ping p2.wav 0.2 3700 5400 0.0
ping p3.wav 0.35 4700 7050 0.05
sox -R "$work/p1.wav" "$work/p2.wav" "$work/p3.wav" "$work/fx.wav"
level money-spent.wav 0
# A blade whooshing through the air (two swings, so the two misses differ), under the blows.
fx "miss1.wav" -4 synth 0.3 pinknoise sinc 600-3500 fade q 0.1 0.3 0.18 tremolo 6 40
fx "miss2.wav" -4 synth 0.36 pinknoise sinc 400-2200 fade q 0.14 0.36 0.2 tremolo 5 40
# A shield taking a blow: a dull clang of inharmonic partials.
fx "block.wav" -1 synth 0.4 sine 440 synth 0.4 sine mix 657 synth 0.4 sine mix 1103 \
    synth 0.4 brownnoise mix fade q 0.001 0.4 0.38 lowpass 2500
# Steel on steel: a crack and a long bright ring.
fx "sword.wav" 1 synth 0.6 sine 1800 synth 0.6 sine mix 2770 synth 0.6 sine mix 4130 \
    synth 0.6 whitenoise mix highpass 900 fade q 0.001 0.6 0.58
# A low voice pushed out in pain: a buzzing tone that falls, shaped like a vowel.
fx "Grunts Male.wav" -1 synth 0.38 sawtooth 135:85 synth 0.38 sawtooth mix 137:86 \
    bandpass 600 400h lowpass 1800 tremolo 28 30 fade q 0.03 0.38 0.2
# A drop of water: a short rising whistle.
fx "drop.wav" -2 synth 0.14 sine 700:1900 fade q 0.002 0.14 0.12

du -sh "$out"
# The files measured whole, as the game decodes them.
make -C "$here/.." --no-print-directory test-soundtrack SOUNDTRACK_DIR="$(cd "$out" && pwd)"
