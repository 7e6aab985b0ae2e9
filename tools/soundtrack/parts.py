"""Accompaniment figures over a chord progression: arpeggios, held chords, bass lines, drums."""

from score import DRUMS, chord, root_note, tones


def arpeggio(piece, channel, chords, order, step, velocity, low, high, legato=1.6):
    """Runs through each chord's notes between `low` and `high` in `order` (indices into them,
    bottom up), one every `step` beats; the notes ring on a little past their step."""
    for beat, beats, symbol in chords:
        notes = tones(symbol, low, high)
        count = round(beats / step)
        for i in range(count):
            index = order[i % len(order)]
            accent = 10 if i == 0 else (4 if (i * step) % 1 == 0 else 0)
            piece.note(channel, beat + i * step, step * legato, notes[index % len(notes)],
                       velocity + accent)


def bar_by_bar(chords, fades):
    """Each bar of `chords` on its own, with its change of velocity from `fades`: for a passage
    that dies away or grows."""
    for chord, fade in zip(chords, fades):
        yield fade, [chord]


def held(piece, channel, chords, low, high, velocity, voices=4):
    """Holds each chord for its length, in its `voices` lowest notes from `low` up."""
    for beat, beats, symbol in chords:
        for number in tones(symbol, low, high)[:voices]:
            piece.note(channel, beat, beats * 0.98, number, velocity)


def struck(piece, channel, chords, offsets, length, low, high, velocity, voices=3):
    """Strikes each chord at `offsets` beats into it (oom-pah, stabs), each for `length`."""
    for beat, beats, symbol in chords:
        for offset in offsets:
            if offset < beats:
                for number in tones(symbol, low, high)[:voices]:
                    piece.note(channel, beat + offset, length, number, velocity)


def bass(piece, channel, chords, figure, octave, velocity):
    """Plays `figure` in each chord: (offset beats, length, degree) with degree 'root', 'fifth',
    'octave' or 'third'."""
    for beat, beats, symbol in chords:
        root = root_note(symbol, octave)
        third = root + chord(symbol)[1][1]
        steps = {'root': root, 'fifth': root + 7, 'octave': root + 12, 'third': third,
                 'low': root - 5}
        for offset, length, degree in figure:
            if offset < beats:
                piece.note(channel, beat + offset, length, steps[degree],
                           velocity + (8 if offset == 0 else 0))


KICK, SNARE, STICK, CLOSED_HAT, OPEN_HAT, CRASH, RIDE = 36, 38, 37, 42, 46, 49, 51
LOW_TOM, MID_TOM, HIGH_TOM, TAMBOURINE, SHAKER, TRIANGLE = 45, 47, 50, 54, 70, 81


def drums(piece, beat, bars, pattern, velocity):
    """Repeats a bar of drums: {drum: [(offset, accent)]}."""
    for bar in range(bars):
        start = beat + bar * piece.bar
        for drum, hits in pattern.items():
            for offset, accent in hits:
                piece.note(DRUMS, start + offset, 0.25, drum, velocity + accent)


def hit(piece, beat, drum, velocity, length=0.5):
    piece.note(DRUMS, beat, length, drum, velocity)
