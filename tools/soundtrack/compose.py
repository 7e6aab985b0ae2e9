#!/usr/bin/python3
"""Writes one of the game's four tracks as a General MIDI file and prints the length of its loop
in seconds (the file runs on past it, so that the last notes can ring out).
    compose.py <title|store|gardens|battle> <out.mid>
Each track states a theme, moves to a contrasting section and returns to the theme, and its
last bar leads back into its first, so that it loops."""

import sys

import gardens
import store
import title
import battle

PIECES = {'title': title.piece, 'store': store.piece, 'gardens': gardens.piece,
          'battle': battle.piece}
TAIL_SECONDS = 6

if __name__ == '__main__':
    if len(sys.argv) != 3 or sys.argv[1] not in PIECES:
        sys.exit(__doc__)
    piece, loop_beats = PIECES[sys.argv[1]]()
    piece.save(sys.argv[2], loop_beats, TAIL_SECONDS)
    print(f'{piece.seconds(loop_beats):.6f}')
