#!/usr/bin/env python3
"""Judges one run of quantize_test.lua: Record automated off the grid at 120 BPM, 4/4, 48 kHz
with Quantize at "Beat" must give a take from beat 3 to beat 7, to the sample.

    check_quantize_output.py <work folder>

Before the take the output is the dry input at the Dry gain, sample for sample; the dry signal
stops on the take's first sample (72000), where the looper starts recording. After the take the
input is silent and the loop alone repeats with a period of exactly 96000 samples (four beats),
holding what came in from 72000 on. Exits 1 on the first failed check.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_session_output import (fail, fit_filtered, level_gain, max_difference,  # noqa: E402
                                  passed, read_capture, read_report)

TAKE_START = 72000
TAKE_LENGTH = 96000
DRY_VALUE = 0.5
SETTLE = 256


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    work = sys.argv[1]
    report = read_report(os.path.join(work, "quantize.txt"))
    if abs(float(report["quantize"]) - 0.5) > 1e-6:
        fail("the module does not hold Quantize at Beat (%s)" % report["quantize"])
    length = int(report["length"])
    for name in ("input", "output"):
        count, first, end = report["capture"][name]
        if first != 0 or count != end or end < length:
            fail("the %s capture missed samples (%d from %d to %d)" % (name, count, first, end))
    signal = read_capture(work, "quantize", "input", length)
    output = read_capture(work, "quantize", "output", length)
    dry_gain = level_gain(DRY_VALUE)
    take_end = TAKE_START + TAKE_LENGTH
    for channel, reference, name in zip(output, signal, ("left", "right")):
        # Dry up to the sample before the boundary, although Record went on at 50000.
        begin = int(report["record_on"]) - 4096
        worst = max_difference(channel, begin, reference, begin, TAKE_START - begin, dry_gain)
        if worst > 1e-4:
            fail("%s: the output before beat 3 is not the dry input alone (max difference %g): "
                 "the take started before the boundary" % (name, worst))
        first_take = [abs(channel[TAKE_START + k] - dry_gain * reference[TAKE_START + k])
                      for k in range(8)]
        if max(first_take) < 1e-3:
            fail("%s: the dry input is still heard after beat 3: the take started late" % name)
        # While recording: the take at the track level, the dry signal muted.
        begin = TAKE_START + SETTLE
        residual, gain, _ = fit_filtered(channel, begin, reference, lambda k, d: begin + k - d,
                                         take_end - begin)
        if residual > 0.01 or abs(gain - 1.0) > 0.01:
            fail("%s: while recording the output is not the take (gain %.4f, residual %.4f)"
                 % (name, gain, residual))
        # After the take: the loop alone, repeating every four beats exactly.
        loop = take_end + SETTLE
        count = length - loop - TAKE_LENGTH
        worst = max_difference(channel, loop + TAKE_LENGTH, channel, loop, count)
        if worst > 1e-6:
            fail("%s: the loop does not repeat after %d samples (max difference %g)"
                 % (name, TAKE_LENGTH, worst))
        residual, gain, _ = fit_filtered(
            channel, take_end, reference,
            lambda k, d: TAKE_START + (k - d) % TAKE_LENGTH, TAKE_LENGTH // 4)
        if residual > 0.01:
            fail("%s: the loop does not hold the input from beat 3 on (residual %.4f)"
                 % (name, residual))
    passed("Record automated at %s and %s: the take runs from sample %d for %d samples"
           % (report["record_on"], report["record_off"], TAKE_START, TAKE_LENGTH))


if __name__ == "__main__":
    main()
