"""The title and the village: a pastoral air in A minor for flute, guitar and strings.
Two bars of guitar, the air (A), a brighter turn to C major on the oboe (B), the air again on the
strings with the flute above (A'), ending on E major to lead back to the start."""

from parts import arpeggio, bass, held
from score import Piece

FLUTE, GUITAR, STRINGS, BASS, OBOE, HARP = 0, 1, 2, 3, 4, 5

AIR = [
    'A4:1 C5:1 E5:1.5 D5:0.5', 'C5:1 A4:1 F4:2', 'G4:1 C5:1 E5:1 G5:1', 'F5:1.5 E5:0.5 D5:2',
    'E5:1 A5:1 G5:1 E5:1', 'F5:1 E5:0.5 D5:0.5 C5:2', 'D5:1 F5:1 A4:1 B4:1', 'G#4:2 B4:1 E5:1',
    'A4:1 C5:1 E5:1.5 D5:0.5', 'C5:1 A4:1 F5:2', 'E5:1 G5:1 C6:1.5 B5:0.5', 'A5:1 G5:1 D5:2',
    'C5:1 F5:1 A5:1.5 G5:0.5', 'F5:1 E5:1 D5:1 B4:1',
]
AIR_HOME = ['C5:1 B4:0.5 A4:0.5 E5:2', 'A4:4']
AIR_AWAY = ['G#4:2 B4:1 D5:1', 'E5:2 r:2']
AIR_CHORDS = 'Am F C G Am F Dm E Am F C G F G'
HOME_CHORDS, AWAY_CHORDS = 'Am Am', 'E E'

TURN = [
    'E5:2 G5:1 E5:1', 'D5:3 B4:1', 'C5:1.5 D5:0.5 E5:1 A5:1', 'G5:3 r:1',
    'A5:1.5 G5:0.5 F5:1 E5:1', 'E5:1 D5:1 C5:2', 'D5:1 E5:1 F5:1 A5:1', 'G5:3 r:1',
    'E5:2 G5:1 C6:1', 'B5:2 D5:2', 'C5:1.5 D5:0.5 E5:1 A5:1', 'B5:2 G5:2',
    'A5:1 G5:1 F5:1 A5:1', 'G5:1 F5:1 E5:1 D5:1', 'B4:2 E5:1 G#5:1', 'B5:2 r:2',
]
TURN_CHORDS = 'C G Am Em F C Dm G C G Am Em F G E E'
# Long notes above the strings' air.
DESCANT = ['E6:4', 'F6:4', 'G6:4', 'D6:4', 'C6:4', 'A5:4', 'F5:4', 'E5:4',
           'E6:4', 'C6:4', 'G6:4', 'G5:4', 'A5:4', 'B5:4', 'B5:4', 'G#5:4']

BAND = [  # by channel: General MIDI program, volume, pan, reverb send
    (73, 96, 58, 60),  # flute
    (24, 100, 76, 45),  # guitar
    (49, 80, 64, 70),  # strings
    (32, 92, 60, 30),  # bass
    (68, 92, 50, 60),  # oboe
    (46, 84, 84, 60),  # harp
]


def piece():
    p = Piece(bpm=92, beats_per_bar=4, band=BAND)
    picking = [0, 2, 1, 3, 2, 4, 3, 2]

    arpeggio(p, GUITAR, p.bars(0, 'Am Am'), picking, 0.5, 58, 45, 72)
    start = 8

    # A: the air on the flute over the guitar.
    chords = p.bars(start, AIR_CHORDS + ' ' + HOME_CHORDS)
    p.line(FLUTE, start, ' '.join(AIR + AIR_HOME), 84)
    arpeggio(p, GUITAR, chords, picking, 0.5, 56, 45, 72)
    bass(p, BASS, chords, [(0, 1.8, 'root'), (2, 1.8, 'fifth')], 2, 70)
    held(p, STRINGS, p.bars(start + 32, ' '.join(AIR_CHORDS.split()[8:]) + ' ' + HOME_CHORDS),
         52, 69, 38)
    start += 64

    # B: the turn to C major, the oboe over harp and strings.
    chords = p.bars(start, TURN_CHORDS)
    p.line(OBOE, start, ' '.join(TURN), 82)
    arpeggio(p, HARP, chords, [0, 1, 2, 3, 4, 3, 2, 1], 0.5, 52, 48, 79)
    held(p, STRINGS, chords, 52, 71, 44)
    bass(p, BASS, chords, [(0, 1.5, 'root'), (1.5, 0.5, 'fifth'), (2, 2, 'octave')], 2, 68)
    start += 64

    # A': the air on the strings, the flute's descant above, then the way back.
    chords = p.bars(start, AIR_CHORDS + ' ' + AWAY_CHORDS)
    p.line(STRINGS, start, ' '.join(AIR + AIR_AWAY), 74, legato=1.0)
    p.line(FLUTE, start, ' '.join(DESCANT), 60)
    arpeggio(p, GUITAR, chords, picking, 0.5, 54, 45, 72)
    bass(p, BASS, chords, [(0, 1.8, 'root'), (2, 1.8, 'fifth')], 2, 70)
    start += 64
    return p, start
