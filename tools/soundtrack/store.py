"""The general store: a bouncy tune in C major for marimba, pizzicato strings and tuba, with a
gentler clarinet middle in F (B), a haggling bassoon in A minor (C), the tune's first half on the
clarinet and a new ending on the marimba (A'), and a tag that leads round again."""

from parts import (CLOSED_HAT, KICK, SHAKER, STICK, TAMBOURINE, arpeggio, bass, drums, held,
                   struck)
from score import Piece

MARIMBA, PIZZICATO, TUBA, CLARINET, BASSOON = 0, 1, 2, 3, 4

TUNE = [
    'C5:0.5 E5:0.5 G5:0.5 E5:0.5 C6:1 G5:1', 'A5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:2',
    'F5:0.5 A5:0.5 C6:0.5 A5:0.5 G5:0.5 F5:0.5 E5:0.5 D5:0.5', 'D5:0.5 r:0.5 G5:0.5 r:0.5 B5:1 r:1',
    'C5:0.5 E5:0.5 G5:0.5 E5:0.5 C6:1 G5:1', 'A5:0.5 B5:0.5 C6:0.5 A5:0.5 E5:2',
    'F5:0.5 A5:0.5 D6:1 B5:0.5 G5:0.5 D5:1', 'C6:1 G5:0.5 E5:0.5 C5:1 r:1',
    'A5:1 F5:0.5 A5:0.5 C6:1 A5:1', 'G5:1 E5:0.5 G5:0.5 C6:1 G5:1',
    'F5:0.5 E5:0.5 D5:0.5 E5:0.5 F5:1 A5:1', 'G5:0.5 A5:0.5 G5:0.5 F5:0.5 E5:1 D5:1',
    'E5:0.5 G5:0.5 C6:1 E5:0.5 G5:0.5 C6:1', 'C#6:1 A5:0.5 G5:0.5 E5:1 C#5:1',
    'D5:0.5 F5:0.5 A5:1 G5:0.5 F5:0.5 D5:1', 'C5:1 r:1 G4:0.5 A4:0.5 B4:1',
]
TUNE_CHORDS = 'C Am F G C Am Dm|G C F C Dm G C A7 Dm|G C'

MIDDLE = [
    'A4:1.5 C5:0.5 F5:2', 'E5:1 D5:1 C5:2', 'G4:1.5 C5:0.5 E5:2', 'D5:1 C5:1 G4:2',
    'F4:1 A4:1 D5:1 F5:1', 'E5:1 D5:1 B4:1 G4:1', 'C5:3 D5:1', 'E5:2 r:2',
    'A5:1.5 G5:0.5 F5:1 C5:1', 'Ab5:1.5 G5:0.5 F5:1 C5:1', 'G5:1 E5:1 C5:1 E5:1',
    'G5:1 E5:1 C#5:1 A4:1', 'D5:1 F5:1 A5:1.5 G5:0.5', 'F5:1 D5:1 B4:1 G4:1',
    'C5:2 E5:1 G5:1', 'B4:1 D5:1 F5:1 G5:1',
]
MIDDLE_CHORDS = 'F F C C Dm G C C F Fm C A7 Dm G C G7'

HAGGLING = [
    'A3:1 C4:0.5 E4:0.5 A4:1 E4:1', 'C4:1 B3:0.5 A3:0.5 E3:2', 'D4:1 F4:0.5 A4:0.5 D5:1 A4:1',
    'F4:1 E4:0.5 D4:0.5 A3:2', 'B3:1 E4:0.5 G#4:0.5 B4:1 G#4:1', 'D4:1 C4:0.5 B3:0.5 G#3:2',
    'A3:0.5 B3:0.5 C4:0.5 D4:0.5 E4:1 A4:1', 'G4:1 E4:1 C4:1 A3:1',
    'F4:1 A4:0.5 C5:0.5 F4:1 A4:1', 'D4:1 F4:0.5 A4:0.5 D4:1 F4:1', 'E4:1 G#4:1 B4:1 D5:1',
    'E4:2 r:0.5 G4:0.5 A4:0.5 B4:0.5',
]
HAGGLING_CHORDS = 'Am Am Dm Dm E E Am Am F Dm E7 E7'
# The tune's second half, written anew for its return.
ENDING = [
    'A5:0.5 G5:0.5 F5:0.5 A5:0.5 C6:1 A5:1', 'B5:0.5 A5:0.5 G5:0.5 B5:0.5 D6:1 B5:1',
    'G5:0.5 F#5:0.5 E5:0.5 G5:0.5 B5:1 G5:1', 'C6:1 B5:0.5 A5:0.5 E5:2',
    'F5:0.5 E5:0.5 D5:0.5 F5:0.5 A5:1 F5:1', 'G5:0.5 A5:0.5 B5:0.5 D6:0.5 G5:1 F5:1',
    'E5:0.5 G5:0.5 C6:0.5 G5:0.5 E6:1 D6:1', 'C6:1 r:1 G4:0.5 A4:0.5 B4:1',
]
ENDING_CHORDS = 'F G Em Am Dm G C C'
TAG = ['E5:0.5 G5:0.5 C6:1 r:2', 'A5:0.5 C6:0.5 F6:1 r:2',
       'G5:0.5 F5:0.5 E5:0.5 D5:0.5 B4:1 G4:1', 'F4:0.5 G4:0.5 A4:0.5 B4:0.5 D5:1 r:1']
TAG_CHORDS = 'C F G G7'

KIT = {KICK: [(0, 6), (2, 0)], STICK: [(1, 0), (3, 0)],
       CLOSED_HAT: [(0.5 * i, 4 if i % 2 == 0 else -6) for i in range(8)]}
SOFT_KIT = {KICK: [(0, 0)], SHAKER: [(0.5 * i, 0 if i % 2 else -8) for i in range(8)]}
BARTER_KIT = {KICK: [(0, 4)], STICK: [(1.5, 0), (3, -2)], TAMBOURINE: [(1, -6), (3, -6)]}
FULL_KIT = {**KIT, TAMBOURINE: [(1, -4), (3, -4)]}
OOM_PAH = [(0, 0.9, 'root'), (2, 0.9, 'fifth')]

BAND = [  # by channel: General MIDI program, volume, pan, reverb send
    (12, 104, 50, 40),  # marimba
    (45, 112, 88, 40),  # pizzicato
    (58, 84, 64, 25),  # tuba
    (71, 92, 38, 50),  # clarinet
    (70, 88, 80, 40),  # bassoon
]
DRUM_KIT = (78, 64, 30)  # volume, pan, reverb send


def bouncing(p, chords):
    struck(p, PIZZICATO, chords, [1, 3], 0.4, 55, 72, 62)
    bass(p, TUBA, chords, OOM_PAH, 2, 72)


def piece():
    p = Piece(bpm=124, beats_per_bar=4, band=BAND, drums=DRUM_KIT)
    start = 0

    # A: the tune on the marimba.
    chords = p.bars(start, TUNE_CHORDS)
    p.line(MARIMBA, start, ' '.join(TUNE), 86, legato=0.9)
    bouncing(p, chords)
    drums(p, start, 16, KIT, 56)
    start += 64

    # B: the clarinet, calmer, over the bassoon and soft shaker.
    chords = p.bars(start, MIDDLE_CHORDS)
    p.line(CLARINET, start, ' '.join(MIDDLE), 80)
    struck(p, PIZZICATO, chords, [0, 1, 2, 3], 0.4, 55, 72, 50)
    bass(p, BASSOON, chords, [(0, 1.9, 'root'), (2, 1.9, 'third')], 2, 66)
    drums(p, start, 16, SOFT_KIT, 50)
    start += 64

    # C: the bassoon haggles in A minor, the marimba rippling under it.
    chords = p.bars(start, HAGGLING_CHORDS)
    p.line(BASSOON, start, ' '.join(HAGGLING), 88, legato=0.85)
    arpeggio(p, MARIMBA, chords, [0, 2, 1, 3], 0.5, 60, 60, 84, legato=0.9)
    struck(p, PIZZICATO, chords, [0, 2], 0.4, 50, 64, 56)
    drums(p, start, 12, BARTER_KIT, 54)
    start += 48

    # A': the tune's first half on the clarinet, then the marimba's new ending over the
    # clarinet's long notes, the tambourine joining in.
    chords = p.bars(start, ' '.join(TUNE_CHORDS.split()[:8]))
    p.line(CLARINET, start, ' '.join(TUNE[:8]), 84, legato=0.9)
    arpeggio(p, MARIMBA, chords, [0, 1, 2, 3, 2, 1], 0.5, 58, 60, 84, legato=0.9)
    bouncing(p, chords)
    chords = p.bars(start + 32, ENDING_CHORDS)
    p.line(MARIMBA, start + 32, ' '.join(ENDING), 88, legato=0.9)
    held(p, CLARINET, chords, 53, 64, 56, voices=1)
    bouncing(p, chords)
    drums(p, start, 16, FULL_KIT, 58)
    start += 64

    # The tag, back to the top.
    chords = p.bars(start, TAG_CHORDS)
    p.line(MARIMBA, start, ' '.join(TAG), 86, legato=0.9)
    bouncing(p, chords)
    drums(p, start, 4, KIT, 56)
    start += 16
    return p, start
