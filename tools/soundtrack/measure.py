#!/usr/bin/python3
"""Measures a stereo sound file as a player hears it, decoded by ffmpeg (an MP3 without its
encoder delay), the way the soundtrack's checks measure it:
    measure.py loudness <file>   integrated loudness of both sides, in LUFS (EBU R128, libebur128)
    measure.py lean <file>       how much louder the left side is than the right, in dB, each
                                 side K-weighted and gated alone
    measure.py peak <file>       the highest sample, in dBFS
Prints the figure to two decimals."""

import ctypes
import subprocess
import sys

import numpy

RATE = 44100

_ebur128 = ctypes.CDLL('libebur128.so.1')
_ebur128.ebur128_init.restype = ctypes.c_void_p
_ebur128.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_ebur128.ebur128_add_frames_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float),
                                              ctypes.c_size_t]
_ebur128.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
_ebur128.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
MODE_I = 5


def decoded(path):
    """The file as interleaved stereo 32-bit floats at RATE, frames by sides."""
    raw = subprocess.run(['ffmpeg', '-nostdin', '-hide_banner', '-loglevel', 'error', '-i', path,
                          '-f', 'f32le', '-ac', '2', '-ar', str(RATE), '-'],
                         check=True, stdout=subprocess.PIPE).stdout
    return numpy.frombuffer(raw, dtype='<f4').reshape(-1, 2)


def loudness(frames):
    """Integrated loudness in LUFS of frames by channels (one or two)."""
    frames = numpy.ascontiguousarray(frames, dtype=numpy.float32)
    channels = frames.shape[1]
    state = ctypes.c_void_p(_ebur128.ebur128_init(channels, RATE, MODE_I))
    _ebur128.ebur128_add_frames_float(state, frames.ctypes.data_as(ctypes.POINTER(ctypes.c_float)),
                                      frames.shape[0])
    out = ctypes.c_double()
    _ebur128.ebur128_loudness_global(state, ctypes.byref(out))
    _ebur128.ebur128_destroy(ctypes.byref(state))
    return out.value


if __name__ == '__main__':
    if len(sys.argv) != 3 or sys.argv[1] not in ('loudness', 'lean', 'peak'):
        sys.exit(__doc__)
    frames = decoded(sys.argv[2])
    if sys.argv[1] == 'loudness':
        figure = loudness(frames)
    elif sys.argv[1] == 'lean':
        figure = loudness(frames[:, :1]) - loudness(frames[:, 1:])
    else:
        figure = 20 * numpy.log10(numpy.abs(frames).max())
    print(f'{figure:.2f}')
