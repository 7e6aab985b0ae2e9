#!/usr/bin/python3
"""How much a peak limiter took off a track: the most, and for how long.
    reduction.py <before.f32> <after.f32> <rate> <from frame> <frames>
Both are raw interleaved stereo 32-bit floats, sample for sample aligned; only the frames from
<from frame> on for <frames> count. The gain is read 1 ms at a time, as the least-squares factor
from before to after, so that zero crossings do not blur it. Prints the most it took off, in dB,
and the seconds over which it took off more than 0.1 dB and more than 1 dB."""

import sys

import numpy

BLOCK_SECONDS = 0.001


def gains(before, after, rate):
    block = max(1, round(rate * BLOCK_SECONDS))
    count = len(before) // block
    before = before[:count * block].reshape(count, -1)
    after = after[:count * block].reshape(count, -1)
    energy = numpy.sum(before * before, axis=1)
    sounding = energy > 1e-12
    gain = numpy.ones(count)
    gain[sounding] = numpy.sum(after * before, axis=1)[sounding] / energy[sounding]
    return numpy.minimum(gain, 1), block


if __name__ == '__main__':
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    rate, start, frames = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    before, after = (numpy.fromfile(path, dtype='<f4').astype(numpy.float64).reshape(-1, 2)
                     [start:start + frames] for path in sys.argv[1:3])
    gain, block = gains(before, after, rate)
    off = -20 * numpy.log10(numpy.maximum(gain, 1e-6))
    seconds = block / rate
    print(f'at most {off.max():.2f} dB off, more than 0.1 dB for'
          f' {numpy.sum(off > 0.1) * seconds:.2f} s and more than 1 dB for'
          f' {numpy.sum(off > 1) * seconds:.2f} s')
