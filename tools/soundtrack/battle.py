"""Battle: a driving E minor tune for brass over running strings and drums. The brass theme (A),
a heroic turn to C and G on the horns (B), a tense passage of stabs over the ostinato (C), a
grim march in A minor for the low horns and snare (D), the theme's first half on the horns and
high strings over a galloping bass, rising to a new climax on the brass (A'), and a climbing tag
that leads back to the start."""

from parts import (CLOSED_HAT, CRASH, HIGH_TOM, KICK, LOW_TOM, MID_TOM, SNARE, bass, drums, hit,
                   struck)
from score import Piece

BRASS, STRINGS, LOW, HORNS, TIMPANI, HIGH = 0, 1, 2, 3, 4, 5

THEME = [
    'E5:1.5 B4:0.5 E5:1 G5:1', 'F#5:1.5 E5:0.5 D5:1 B4:1', 'C5:1.5 E5:0.5 G5:1 C6:1',
    'B5:1.5 A5:0.5 F#5:2', 'E5:1.5 B4:0.5 E5:1 G5:1', 'B5:1.5 A5:0.5 G5:1 E5:1',
    'G5:1 A5:1 E5:1 C5:1', 'D#5:3 B4:1', 'E5:1.5 B4:0.5 E5:1 G5:1', 'F#5:1.5 G5:0.5 A5:1 B5:1',
    'C6:1.5 B5:0.5 A5:1 G5:1', 'A5:1.5 G5:0.5 F#5:2', 'E5:1 A5:1 C6:1 A5:1',
    'B5:1 F#5:1 D#5:1 B4:1', 'E5:4', 'D#5:2 F#5:1 B5:1',
]
THEME_CHORDS = 'Em Em C D Em Em C B Em Em C D Am B Em B'

HEROIC = [
    'G4:2 C5:2', 'A4:2 D5:1 F#5:1', 'G5:3 D5:1', 'E5:2 B4:2', 'C5:1 E5:1 G5:1 C6:1',
    'D6:2 A5:2', 'B5:2 F#5:1 D#5:1', 'B4:4', 'G5:2 E5:1 G5:1', 'A5:2 F#5:1 A5:1',
    'B5:2 D6:1 B5:1', 'G5:2 E5:2', 'A5:1 C6:1 E6:1 C6:1', 'D6:1 A5:1 F#5:1 D5:1',
    'D#5:2 F#5:2', 'B5:4',
]
HEROIC_CHORDS = 'C D G Em C D B B C D G Em Am D B B'
TENSE_CHORDS = 'Em F Em F Em C D B'
MARCH = [
    'A3:1.5 A3:0.5 C4:1 E4:1', 'A4:2 G4:1 E4:1', 'F4:1.5 F4:0.5 A4:1 C5:1', 'C5:2 A4:1 F4:1',
    'E4:1 A4:1 C5:1 E5:1', 'D5:1 C5:1 B4:1 A4:1', 'B4:1.5 F#4:0.5 B4:1 D#5:1', 'F#5:3 r:1',
    'G4:1 C5:1 E5:1 G5:1', 'F5:1 E5:1 D5:1 C5:1', 'B4:1 D#5:1 F#5:1 A5:1', 'B5:2 F#5:2',
]
MARCH_CHORDS = 'Am Am F F Am Am B B C C B B'
# The theme's second half, written anew for its return.
CLIMAX = [
    'A5:1.5 E5:0.5 A5:1 C6:1', 'B5:1.5 G5:0.5 E5:1 G5:1', 'A5:1 F#5:1 D6:1.5 C6:0.5',
    'B5:3 F#5:1', 'G5:1 B5:1 E6:1.5 D6:0.5', 'C6:1 G5:1 E5:1 G5:1', 'F#5:1 A5:1 D#6:2',
    'B5:2 A5:1 F#5:1',
]
CLIMAX_CHORDS = 'Am C D B Em C B B'
TAG = ['E5:4', 'G5:4', 'A5:4', 'B5:4', 'E6:4', 'C6:4', 'D6:4', 'D#6:2 B5:2']
TAG_CHORDS = 'Em C Am B Em C D B7'

BEAT = {KICK: [(0, 8), (1.5, 0), (2, 4)], SNARE: [(1, 4), (3, 4)],
        CLOSED_HAT: [(0.5 * i, 0 if i % 2 == 0 else -10) for i in range(8)]}
DRIVE = {KICK: [(0, 8), (0.5, -4), (1.5, 0), (2, 4), (2.5, -4)], SNARE: [(1, 6), (3, 6)],
         CLOSED_HAT: [(0.5 * i, 0 if i % 2 == 0 else -10) for i in range(8)]}
SPARSE = {KICK: [(0, 6), (2, 0)]}
MARCHING = {KICK: [(0, 6), (2, 2)], SNARE: [(1, 0), (1.75, -8), (3, 0), (3.5, -8), (3.75, -4)]}
GALLOP = [(beat + offset, 0.2, 'root') for beat in range(4) for offset in (0, 0.5, 0.75)]
RUNNING = [(0.5 * i, 0.45, 'root' if i % 4 != 3 else 'octave') for i in range(8)]

BAND = [  # by channel: General MIDI program, volume, pan, reverb send
    (61, 100, 56, 45),  # brass
    (48, 92, 84, 40),  # strings
    (42, 88, 60, 30),  # low
    (60, 100, 44, 55),  # horns
    (47, 96, 64, 50),  # timpani
    (48, 80, 30, 60),  # high
]
DRUM_KIT = (86, 64, 35)  # volume, pan, reverb send


def ostinato(p, chords, velocity):
    """The strings' running eighths: root, fifth, octave, fifth."""
    bass(p, STRINGS, chords, [(0.5 * i, 0.4, ('root', 'fifth', 'octave', 'fifth')[i % 4])
                              for i in range(8)], 4, velocity)
    bass(p, LOW, chords, RUNNING, 2, velocity + 6)


def fill(p, beat, velocity):
    for i, drum in enumerate((HIGH_TOM, HIGH_TOM, MID_TOM, MID_TOM, LOW_TOM, LOW_TOM, SNARE,
                              SNARE)):
        hit(p, beat + 0.25 * i, drum, velocity + 2 * i, 0.25)


def timpani(p, chords, velocity):
    bass(p, TIMPANI, chords, [(0, 1, 'root')], 2, velocity)


def piece():
    p = Piece(bpm=150, beats_per_bar=4, band=BAND, drums=DRUM_KIT)
    start = 0

    # A: the brass theme over the running strings.
    chords = p.bars(start, THEME_CHORDS)
    p.line(BRASS, start, ' '.join(THEME), 90, legato=0.9)
    ostinato(p, chords, 62)
    timpani(p, chords, 70)
    drums(p, start, 15, BEAT, 70)
    fill(p, start + 62, 64)
    hit(p, start, CRASH, 84, 2)
    start += 64

    # B: the horns turn heroic, the strings holding on top.
    chords = p.bars(start, HEROIC_CHORDS)
    p.line(HORNS, start, ' '.join(HEROIC), 92)
    ostinato(p, chords, 60)
    struck(p, HIGH, chords, [0], 3.9, 64, 84, 48)
    drums(p, start, 15, DRIVE, 70)
    fill(p, start + 62, 66)
    hit(p, start, CRASH, 86, 2)
    start += 64

    # C: stabs and timpani over the ostinato, the drums held back.
    chords = p.bars(start, TENSE_CHORDS)
    ostinato(p, chords, 58)
    struck(p, BRASS, chords, [0, 1.5, 3], 0.4, 52, 67, 84)
    timpani(p, chords, 80)
    drums(p, start, 7, SPARSE, 66)
    fill(p, start + 30, 70)
    start += 32

    # D: the march, the horns low over the strings' chords and a marching snare.
    chords = p.bars(start, MARCH_CHORDS)
    p.line(HORNS, start, ' '.join(MARCH), 92, legato=0.9)
    struck(p, STRINGS, chords, [0, 1, 2, 3], 0.5, 45, 62, 60)
    bass(p, LOW, chords, [(0, 1.8, 'root'), (2, 1.8, 'low')], 2, 74)
    timpani(p, chords, 76)
    drums(p, start, 11, MARCHING, 70)
    fill(p, start + 46, 70)
    start += 48

    # A': the theme's first half on the horns, the high strings an octave above, over a
    # galloping bass; then the brass's new climax with crashes every four bars.
    chords = p.bars(start, ' '.join(THEME_CHORDS.split()[:8]))
    p.line(HORNS, start, ' '.join(THEME[:8]), 94, legato=0.9)
    p.line(HIGH, start, ' '.join(THEME[:8]), 70, legato=0.9, transpose=12)
    bass(p, LOW, chords, GALLOP, 2, 72)
    bass(p, STRINGS, chords, GALLOP, 3, 60)
    timpani(p, chords, 72)
    chords = p.bars(start + 32, CLIMAX_CHORDS)
    p.line(BRASS, start + 32, ' '.join(CLIMAX), 96, legato=0.9)
    struck(p, HIGH, chords, [0], 3.9, 64, 84, 52)
    ostinato(p, chords, 64)
    timpani(p, chords, 74)
    drums(p, start, 16, DRIVE, 72)
    for bar in range(0, 16, 4):
        hit(p, start + 4 * bar, CRASH, 88, 2)
    start += 64

    # The tag: the horns climb while the strings run, and the top comes round again.
    chords = p.bars(start, TAG_CHORDS)
    p.line(HORNS, start, ' '.join(TAG), 84)
    ostinato(p, chords, 62)
    timpani(p, chords, 74)
    drums(p, start, 7, BEAT, 68)
    fill(p, start + 30, 70)
    start += 32
    return p, start
