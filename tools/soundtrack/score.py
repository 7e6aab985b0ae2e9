"""The notation the game's tracks are written in, and its translation into General MIDI files.

A line of notes is text: `A4:1` is an A above middle C held for one beat, `C4+E4+G4:2` a chord of
two beats, `r:0.5` half a beat of rest. Chords for the accompaniment are symbols (`Am`, `F#m`,
`G7`, `Bb`), one per bar or `|`-separated halves of a bar.
"""

import mido

TICKS_PER_BEAT = 480
DRUMS = 9
NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
QUALITIES = {'': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10),
             'maj7': (0, 4, 7, 11), 'dim': (0, 3, 6)}


def pitch(name):
    """The MIDI number of a note name such as C4 (middle C, 60), F#5 or Bb3."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in '#b':
        shift += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NAMES[letter] + shift


def chord(symbol):
    """The root's pitch class and the chord's intervals."""
    root = NAMES[symbol[0]]
    rest = symbol[1:]
    if rest[:1] in ('#', 'b'):
        root += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return root % 12, QUALITIES[rest]


def tones(symbol, low, high):
    """Every note of the chord between two MIDI numbers, from the bottom up."""
    root, intervals = chord(symbol)
    classes = {(root + i) % 12 for i in intervals}
    return [p for p in range(low, high + 1) if p % 12 in classes]


def root_note(symbol, octave):
    return 12 * (octave + 1) + chord(symbol)[0]


class Piece:
    """Notes on channels, in beats from the start, written out as one MIDI file."""

    def __init__(self, bpm, beats_per_bar, band, drums=None):
        """`band` gives each channel from 0 up its (program, volume, pan, reverb send); `drums`
        the drum channel's (volume, pan, reverb send)."""
        self.bpm = bpm
        self.bar = beats_per_bar
        self.events = []  # (tick, order, channel, message)
        for channel, (program, volume, pan, reverb) in enumerate(band):
            self.instrument(channel, program, volume, pan, reverb)
        if drums is not None:
            self.instrument(DRUMS, 0, *drums)

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def instrument(self, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        for number, value in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
            self._add(0, 0, channel, 'control_change', control=number, value=value)
        if channel != DRUMS:
            self._add(0, 1, channel, 'program_change', program=program)

    def note(self, channel, beat, beats, number, velocity):
        start = round(beat * TICKS_PER_BEAT)
        end = max(start + 1, round((beat + beats) * TICKS_PER_BEAT))
        velocity = max(1, min(127, int(velocity)))
        self._add(start, 3, channel, 'note_on', note=number, velocity=velocity)
        self._add(end, 2, channel, 'note_off', note=number, velocity=0)

    def line(self, channel, beat, text, velocity, legato=0.95, transpose=0):
        """Plays a line of notes from `beat`; returns the beat after its end. The first note of
        each bar is leant on a little."""
        for token in text.split():
            names, length = token.split(':')
            length = float(length)
            if names != 'r':
                accent = 8 if abs(beat / self.bar - round(beat / self.bar)) < 1e-6 else 0
                for name in names.split('+'):
                    self.note(channel, beat, length * legato, pitch(name) + transpose,
                              velocity + accent)
            beat += length
        return beat

    def bars(self, beat, progression):
        """Splits a progression (`Am F | G C`, one symbol a bar or two halves) into
        (beat, beats, symbol)."""
        out = []
        for bar in progression.split():
            halves = bar.split('|')
            length = self.bar / len(halves)
            for i, symbol in enumerate(halves):
                out.append((beat + i * length, length, symbol))
            beat += self.bar
        return out

    def save(self, path, loop_beats, tail_seconds):
        """Writes the file with the tempo, and silence after the loop for the tail to ring."""
        tail_ticks = round(tail_seconds * self.bpm / 60.0 * TICKS_PER_BEAT)
        end = round(loop_beats * TICKS_PER_BEAT) + tail_ticks
        tracks = {}
        for tick, order, channel, message in sorted(self.events, key=lambda e: e[:3]):
            tracks.setdefault(channel, []).append((tick, message))
        song = mido.MidiFile(type=1, ticks_per_beat=TICKS_PER_BEAT)
        tempo = mido.MidiTrack()
        tempo.append(mido.MetaMessage('set_tempo', tempo=mido.bpm2tempo(self.bpm), time=0))
        tempo.append(mido.MetaMessage('end_of_track', time=end))
        song.tracks.append(tempo)
        for channel in sorted(tracks):
            track = mido.MidiTrack()
            now = 0
            for tick, message in tracks[channel]:
                track.append(message.copy(time=tick - now))
                now = tick
            track.append(mido.MetaMessage('end_of_track', time=end - now))
            song.tracks.append(track)
        song.save(path)

    def _add(self, tick, order, channel, kind, **fields):
        self.events.append((tick, order, channel, mido.Message(kind, channel=channel, **fields)))
