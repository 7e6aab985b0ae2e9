"""The palace gardens: a calm waltz in D major for harp, flute and strings. A harp prelude, the
waltz on the flute (A), a wistful turn to B minor on the clarinet (B), a sunlit oboe song in G
(C), the waltz on the violins with the flute above and the harp rolling down (A'), and a close
that dies away bar by bar to the harp over soft strings, ending on A7, so that it leads into the
prelude."""

from parts import arpeggio, bar_by_bar, bass, held, struck
from score import Piece

HARP, FLUTE, STRINGS, BASS, CLARINET, VIOLINS, OBOE = range(7)

WALTZ = [
    'F#5:2 A5:1', 'E5:2 C#5:1', 'D5:1.5 C#5:0.5 B4:1', 'C#5:3',
    'B4:1 D5:1 G5:1', 'F#5:2 D5:1', 'E5:1 G5:1 B5:1', 'A5:3',
    'F#5:2 A5:1', 'E5:1 A5:1 C#6:1', 'D6:1.5 C#6:0.5 B5:1', 'A5:2 F#5:1',
    'G5:1 B5:1 D6:1', 'C#6:1 B5:1 A5:1',
]
WALTZ_HOME, WALTZ_AWAY = ['D6:3', 'r:3'], ['D6:3', 'E5:1 G5:1 C#5:1']
WALTZ_CHORDS = 'D A Bm F#m G D Em A D A Bm F#m G A'
HOME_CHORDS, AWAY_CHORDS = 'D D', 'D A7'

TURN = [
    'F#5:2 D5:1', 'B4:2 C#5:1', 'D5:1.5 E5:0.5 D5:1', 'B4:3',
    'G5:2 E5:1', 'C#5:2 E5:1', 'F#5:1 E5:1 D5:1', 'A#4:3',
    'B4:1 D5:1 F#5:1', 'B5:2 A5:1', 'G5:1.5 F#5:0.5 E5:1', 'E5:2 G5:1',
    'G5:1 E5:1 C5:1', 'C#5:2 E5:1', 'D5:2 F#5:1', 'E5:1 G5:1 C#5:1',
]
TURN_CHORDS = 'Bm Bm G G Em A D F# Bm Bm G Em C A D A7'
DESCANT = ['A5:3', 'A5:3', 'B5:3', 'A5:3', 'B5:3', 'A5:3', 'G5:3', 'E5:3',
           'A5:3', 'C#6:3', 'D6:3', 'C#6:3', 'B5:3', 'E6:3', 'F#6:3', 'E6:3']
SONG = ['B4:2 D5:1', 'A4:2 F#4:1', 'G4:1 B4:1 E5:1', 'D5:2 r:1', 'E5:2 G5:1', 'D5:1.5 B4:0.5 G4:1',
        'A4:1 C5:1 E5:1', 'F#5:3', 'G5:2 D5:1', 'E5:1 C5:1 G4:1', 'A4:1 C#5:1 E5:1',
        'G5:2 E5:1']
SONG_CHORDS = 'G D Em Bm C G Am D G C A7 A7'
WALTZ_BASS = [(0, 2.8, 'root')]
# The close: each bar softer and thinner than the one before, down to the prelude's level.
CLOSE = ['F#5:3', 'D5:3', 'E5:1.5 D5:1.5', 'C#5:3']
CLOSE_CHORDS = 'D Bm Em A7'
CLOSE_FADE = [-4, -9, -14, -20]  # velocity, bar by bar

BAND = [  # by channel: General MIDI program, volume, pan, reverb send
    (46, 96, 84, 70),  # harp
    (73, 92, 50, 70),  # flute
    (49, 78, 64, 80),  # strings
    (45, 90, 60, 50),  # bass
    (71, 90, 42, 65),  # clarinet
    (48, 92, 44, 75),  # violins
    (68, 88, 40, 65),  # oboe
]


def piece():
    p = Piece(bpm=90, beats_per_bar=3, band=BAND)
    rolling = [0, 2, 4, 3, 2, 1]

    arpeggio(p, HARP, p.bars(0, 'D G Em A'), rolling, 0.5, 56, 50, 79)
    start = 12

    # A: the waltz on the flute, the harp rolling beneath.
    chords = p.bars(start, WALTZ_CHORDS + ' ' + HOME_CHORDS)
    p.line(FLUTE, start, ' '.join(WALTZ + WALTZ_HOME), 80)
    arpeggio(p, HARP, chords, rolling, 0.5, 50, 50, 79)
    bass(p, BASS, chords, WALTZ_BASS, 2, 66)
    struck(p, STRINGS, chords, [1, 2], 0.9, 55, 70, 36)
    start += 48

    # B: the clarinet in B minor, the strings holding the chords.
    chords = p.bars(start, TURN_CHORDS)
    p.line(CLARINET, start, ' '.join(TURN), 78)
    held(p, STRINGS, chords, 50, 69, 46)
    arpeggio(p, HARP, chords, [0, 1, 2, 3, 4, 5], 0.5, 44, 43, 74)
    bass(p, BASS, chords, WALTZ_BASS, 2, 64)
    start += 48

    # C: the oboe's song in G, the harp in broken chords, the strings on the off-beats.
    chords = p.bars(start, SONG_CHORDS)
    p.line(OBOE, start, ' '.join(SONG), 80)
    arpeggio(p, HARP, chords, [0, 1, 2, 1, 2, 3], 0.5, 48, 43, 74)
    struck(p, STRINGS, chords, [1, 2], 0.9, 50, 67, 40)
    bass(p, BASS, chords, [(0, 1.8, 'root'), (2, 0.9, 'fifth')], 2, 62)
    start += 36

    # A': the waltz on the violins, the flute's long notes above, the harp rolling down.
    chords = p.bars(start, WALTZ_CHORDS + ' ' + AWAY_CHORDS)
    p.line(VIOLINS, start, ' '.join(WALTZ + WALTZ_AWAY), 78, legato=1.0)
    p.line(FLUTE, start, ' '.join(DESCANT), 56)
    arpeggio(p, HARP, chords, [5, 4, 3, 2, 1, 0], 0.5, 50, 50, 79)
    bass(p, BASS, chords, [(0, 1.8, 'root'), (2, 0.9, 'fifth')], 2, 66)
    start += 48

    # The close: the flute and the bass leave, the strings fade under the harp.
    for bar, (fade, chord) in enumerate(bar_by_bar(p.bars(start, CLOSE_CHORDS), CLOSE_FADE)):
        arpeggio(p, HARP, chord, rolling, 0.5, 50 + fade // 2, 50, 79)
        held(p, STRINGS, chord, 50, 69, 46 + fade)
        if bar < 3:
            p.line(FLUTE, chord[0][0], CLOSE[bar], 70 + fade)
            bass(p, BASS, chord, WALTZ_BASS, 2, 62 + fade)
    start += 12
    return p, start
