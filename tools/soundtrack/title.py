"""The title and the village: a pastoral air in A minor for flute, guitar and strings.
Two bars of guitar, the air (A), a brighter turn to C major on the oboe (B), a village dance in F
on the clarinet over pizzicato (C), the harp and guitar alone (an interlude), an evening song on
the pan flute (D), the air again on the strings with the flute above (A'), and four bars of
flute ending on E major, fading to lead back to the start."""

from parts import arpeggio, bar_by_bar, bass, held, struck
from score import Piece

FLUTE, GUITAR, STRINGS, BASS, OBOE, HARP, CLARINET, PIZZICATO, PAN_FLUTE = range(9)

AIR = [
    'A4:1 C5:1 E5:1.5 D5:0.5', 'C5:1 A4:1 F4:2', 'G4:1 C5:1 E5:1 G5:1', 'F5:1.5 E5:0.5 D5:2',
    'E5:1 A5:1 G5:1 E5:1', 'F5:1 E5:0.5 D5:0.5 C5:2', 'D5:1 F5:1 A4:1 B4:1', 'G#4:2 B4:1 E5:1',
    'A4:1 C5:1 E5:1.5 D5:0.5', 'C5:1 A4:1 F5:2', 'E5:1 G5:1 C6:1.5 B5:0.5', 'A5:1 G5:1 D5:2',
    'C5:1 F5:1 A5:1.5 G5:0.5', 'F5:1 E5:1 D5:1 B4:1',
]
AIR_HOME = ['C5:1 B4:0.5 A4:0.5 E5:2', 'A4:4']
AIR_CHORDS = 'Am F C G Am F Dm E Am F C G F G'
HOME_CHORDS = 'Am Am'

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

DANCE = [
    'A4:1.5 Bb4:0.5 C5:1 F5:1', 'E5:1 D5:0.5 C5:0.5 G4:2', 'F4:1 A4:1 D5:1.5 C5:0.5',
    'Bb4:1 D5:1 F5:2', 'C5:1.5 A4:0.5 F4:1 A4:1', 'G4:1 C5:1 E5:1 G5:1',
    'F5:1 D5:0.5 Bb4:0.5 D5:1 F5:1', 'E5:3 r:1', 'F5:1.5 E5:0.5 F5:1 A5:1',
    'E5:1.5 D5:0.5 C5:1 E5:1', 'D5:1 F5:1 Bb5:1.5 A5:0.5', 'A5:1 F5:1 C5:2',
    'Bb4:1 D5:1 G5:1 F5:1', 'E5:1 G5:1 Bb5:1 G5:1', 'A5:1.5 G5:0.5 F5:1 C5:1', 'F5:3 r:1',
]
DANCE_CHORDS = 'F C Dm Bb F C Bb C F Am Bb F Gm C7 F F'
# The harp's line in the interlude, the way back from F to A minor.
INTERLUDE = ['F5:2 E5:2', 'E5:2 C5:2', 'D5:2 F5:2', 'C5:4',
             'A5:2 F5:2', 'E5:2 C5:2', 'D#5:2 F#5:2', 'E5:2 G#4:2']
INTERLUDE_CHORDS = 'Dm Am Bb F Dm Am B7 E'
EVENING = [
    'E5:2 C5:1 A4:1', 'B4:2 G4:2', 'A4:1 C5:1 F5:1.5 E5:0.5', 'E5:2 G4:2',
    'F4:1 A4:1 D5:1 F5:1', 'E5:1.5 D5:0.5 C5:2', 'B4:1 G#4:1 B4:1 D5:1', 'E5:3 r:1',
    'A5:2 G5:1 E5:1', 'G5:1.5 F#5:0.5 E5:1 B4:1', 'C5:1 F5:1 A5:1 G5:1', 'G5:2 E5:2',
    'F5:1 E5:1 D5:1 A4:1', 'B4:1 D5:1 G#5:2', 'A5:1 E5:1 C5:1 B4:1', 'G#4:2 B4:2',
]
EVENING_CHORDS = 'Am Em F C Dm Am E E Am Em F C Dm E Am E'
CODA = ['A4:1 C5:1 F5:2', 'D5:1 F5:1 A5:2', 'G#5:2 E5:1 D5:1', 'B4:2 r:2']
CODA_CHORDS = 'F Dm E E'
CODA_FADE = [0, -4, -10, -16]  # velocity, bar by bar

BAND = [  # by channel: General MIDI program, volume, pan, reverb send
    (73, 96, 50, 60),  # flute
    (24, 100, 84, 45),  # guitar
    (49, 84, 64, 70),  # strings
    (32, 92, 64, 30),  # bass
    (68, 92, 42, 60),  # oboe
    (46, 88, 92, 60),  # harp
    (71, 92, 40, 50),  # clarinet
    (45, 100, 88, 45),  # pizzicato
    (75, 96, 54, 70),  # pan flute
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

    # C: the dance, the clarinet over pizzicato, the guitar strumming.
    chords = p.bars(start, DANCE_CHORDS)
    p.line(CLARINET, start, ' '.join(DANCE), 84, legato=0.85)
    struck(p, PIZZICATO, chords, [1, 3], 0.4, 55, 72, 70)
    struck(p, GUITAR, chords, [0, 1.5, 2, 3.5], 0.3, 48, 67, 50, voices=4)
    bass(p, BASS, chords, [(0, 0.9, 'root'), (2, 0.9, 'fifth')], 2, 72)
    start += 64

    # The interlude: the harp's line over the guitar alone.
    chords = p.bars(start, INTERLUDE_CHORDS)
    p.line(HARP, start, ' '.join(INTERLUDE), 86)
    arpeggio(p, GUITAR, chords, [0, 1, 2, 3, 4, 3, 2, 1], 0.5, 60, 45, 72)
    start += 32

    # D: the evening song on the pan flute, the strings holding, the harp in slow quarters.
    chords = p.bars(start, EVENING_CHORDS)
    p.line(PAN_FLUTE, start, ' '.join(EVENING), 80)
    held(p, STRINGS, chords, 48, 67, 40)
    arpeggio(p, HARP, chords, [0, 2, 4, 2], 1, 48, 45, 76)
    bass(p, BASS, chords, [(0, 3.8, 'root')], 2, 62)
    start += 64

    # A': the air on the strings, the flute's descant above.
    chords = p.bars(start, AIR_CHORDS + ' ' + HOME_CHORDS)
    p.line(STRINGS, start, ' '.join(AIR + AIR_HOME), 74, legato=1.0)
    p.line(FLUTE, start, ' '.join(DESCANT[:-2] + ['A5:4', 'A5:4']), 60)
    arpeggio(p, GUITAR, chords, picking, 0.5, 54, 45, 72)
    bass(p, BASS, chords, [(0, 1.8, 'root'), (2, 1.8, 'fifth')], 2, 70)
    start += 64

    # The way back: the flute alone over the guitar, to E major, dying away bar by bar and the
    # bass leaving before the end, so that it comes down to the guitar's two bars at the top.
    for bar, (fade, chord) in enumerate(bar_by_bar(p.bars(start, CODA_CHORDS), CODA_FADE)):
        p.line(FLUTE, chord[0][0], CODA[bar], 76 + fade)
        arpeggio(p, GUITAR, chord, picking, 0.5, 52 + fade // 4, 45, 72)
        if bar < 3:
            bass(p, BASS, chord, [(0, 3.8, 'root')], 2, 64 + fade)
    start += 16
    return p, start
