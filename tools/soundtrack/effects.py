#!/usr/bin/python3
"""Levels one sound effect by how loud it sounds and writes it as the game's 16-bit WAV.
    effects.py <synthesised.wav> <out.wav> <target LU>
The target is against the title music as the game plays it by default. An effect's loudness is
that of its sounding part (from the first to the last sample within 30 dB of its peak), K-weighted
(ITU-R BS.1770, by libebur128) and counted on both speakers, as the game plays a mono effect.
The effect loses its DC, rises from zero over its first 2 ms and fades to zero over its last
20 ms, so that it neither starts nor stops on a click. Prints its loudness, target, DC and peak."""

import ctypes
import sys
import wave

import numpy

# The tracks' common integrated loudness (the generator brings every track to it) and the
# default track volume of 0.8, which sets what the player hears the effects against.
MUSIC_LUFS = -16.5
MUSIC_AT_DEFAULT = MUSIC_LUFS + 20 * numpy.log10(0.8)
SOUNDING_DB = -30
RISE_SECONDS = 0.002
FADE_SECONDS = 0.02
# Below this the effect's wander is taken off: brown noise drifts far from zero, and with only
# its mean taken off a footstep would fade out onto an offset and end on a step.
LOW_CUT_HZ = 20

_ebur128 = ctypes.CDLL('libebur128.so.1')
_ebur128.ebur128_init.restype = ctypes.c_void_p
_ebur128.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_ebur128.ebur128_set_channel.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int]
_ebur128.ebur128_set_max_window.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_ebur128.ebur128_add_frames_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float),
                                              ctypes.c_size_t]
_ebur128.ebur128_loudness_window.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                             ctypes.POINTER(ctypes.c_double)]
_ebur128.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
MODE_M, DUAL_MONO = 1, 6


def sounding_part(samples):
    size = numpy.abs(samples)
    loud = numpy.flatnonzero(size >= size.max() * 10 ** (SOUNDING_DB / 20))
    return samples[loud[0]:loud[-1] + 1]


def loudness(samples, rate):
    """The K-weighted loudness in LUFS of a mono sound played on both speakers."""
    part = numpy.ascontiguousarray(sounding_part(samples), dtype=numpy.float32)
    window_ms = len(part) * 1000 // rate
    state = ctypes.c_void_p(_ebur128.ebur128_init(1, rate, MODE_M))
    _ebur128.ebur128_set_channel(state, 0, DUAL_MONO)
    _ebur128.ebur128_set_max_window(state, window_ms)
    _ebur128.ebur128_add_frames_float(state, part.ctypes.data_as(ctypes.POINTER(ctypes.c_float)),
                                      len(part))
    out = ctypes.c_double()
    _ebur128.ebur128_loudness_window(state, window_ms, ctypes.byref(out))
    _ebur128.ebur128_destroy(ctypes.byref(state))
    return out.value


def read(path):
    with wave.open(path) as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2
        data = numpy.frombuffer(w.readframes(w.getnframes()), dtype='<i2')
        return data.astype(numpy.float64) / 32768, w.getframerate()


def write(path, samples, rate):
    pcm = numpy.clip(numpy.round(samples * 32767), -32767, 32767).astype('<i2')
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def without_drift(samples, rate):
    """High-passed at LOW_CUT_HZ (one pole and a zero at DC), as if it had always been at its
    first value."""
    pole = numpy.exp(-2 * numpy.pi * LOW_CUT_HZ / rate)
    out = numpy.empty(len(samples))
    before, last = samples[0], 0.0
    for i, sample in enumerate(samples):
        last = sample - before + pole * last
        before = sample
        out[i] = last
    return out


def ramp(seconds, rate):
    """A raised-cosine rise from zero to one over `seconds`."""
    return numpy.sin(numpy.linspace(0, numpy.pi / 2, max(2, round(seconds * rate)))) ** 2


def level(samples, rate, target):
    """Without DC, faded in and out, and at `target` LU against the music."""
    samples = without_drift(samples, rate)
    taper = numpy.ones(len(samples))
    rise, fade = ramp(RISE_SECONDS, rate), ramp(FADE_SECONDS, rate)[::-1]
    taper[:len(rise)] = rise
    taper[-len(fade):] *= fade
    # The offset whose removal leaves the tapered sound's mean at zero.
    offset = numpy.sum(samples * taper) / numpy.sum(taper)
    shaped = (samples - offset) * taper
    gain = 10 ** ((MUSIC_AT_DEFAULT + target - loudness(shaped, rate)) / 20)
    return shaped * gain


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    samples, rate = read(sys.argv[1])
    target = float(sys.argv[3])
    out = level(samples, rate, target)
    write(sys.argv[2], out, rate)
    written, _ = read(sys.argv[2])
    heard = loudness(written, rate) - MUSIC_AT_DEFAULT
    peak = 20 * numpy.log10(numpy.abs(written).max())
    print(f'{heard:+.2f} LU (target {target:+.0f}), DC {written.mean():+.5f}, peak {peak:.1f} dBFS')
