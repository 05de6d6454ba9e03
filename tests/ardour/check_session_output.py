#!/usr/bin/env python3
"""Judges one run of session_test.lua: the phase reports and the captures in a work folder.

    check_session_output.py <work folder>

create-input.f32, create-output.f32    what the module got and gave in the fresh session
reopen-input.f32, reopen-output.f32    the same after saving and reopening in a new process

The module's parameter names tell which build ran. The pass-through build must hand the input on
unchanged. The looper gets the full check: the dry signal at the Dry gain before the take, the
dry signal muted and the take heard at the track level while recording, then the take repeating
with exactly the take's period. Both builds must give back, after reopening, the parameter values
the host set and the automation that drives them. Reopened without its Record automation and
with the dry signal down, the looper must play the loop it kept in the session (no new take),
and the pass-through build must still hand the input on. Exits 1 on the first failed check.
"""

import array
import math
import os
import sys

PLAY = 4
RECORD = 14
DRY = 1
T1_LEVEL = 70

# How far behind the input the take may sound: the looper low-passes what it records.
MAX_RECORD_DELAY = 32
# Samples at the start of a window that may still carry the previous state.
SETTLE = 256


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def passed(message):
    print("ok: " + message)


def level_gain(value):
    """The looper's level mapping from a normalized level value to a linear gain."""
    return value * value * 10.0 ** 0.3


def read_report(path):
    """A phase report: 'key value...' lines. Returns scalars, names, params, sets, automation."""
    report = {"names": {}, "params": {}, "set": {}, "automation": {}}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = line.rstrip("\n").split(" ")
            key = words[0]
            if key == "name":
                report["names"][int(words[1])] = " ".join(words[2:])
            elif key == "param":
                report["params"][int(words[1])] = float(words[2])
            elif key == "set":
                report["set"][int(words[1])] = float(words[2])
            elif key == "capture":
                report.setdefault("capture", {})[words[1]] = tuple(int(w) for w in words[2:5])
            elif key == "automation":
                report["automation"][int(words[1])] = (int(words[2]), words[3])
            elif key == "done":
                report["done"] = True
            elif len(words) == 2:
                report[key] = words[1]
    if "done" not in report:
        fail(path + " has no 'done' line")
    return report


def read_capture(work, phase, name, length):
    """One capture file as (left, right) arrays of length frames."""
    path = os.path.join(work, "%s-%s.f32" % (phase, name))
    samples = array.array("f")
    with open(path, "rb") as capture:
        samples.frombytes(capture.read())
    if sys.byteorder != "little":
        samples.byteswap()
    if len(samples) != 2 * length:
        fail("%s: %d frames, expected %d" % (path, len(samples) // 2, length))
    return samples[0::2], samples[1::2]


def check_coverage(report, phase, length):
    """Each capture must have seen every sample of the timeline exactly once, from 0 on."""
    for name in ("input", "output"):
        count, first, end = report["capture"][name]
        if first != 0 or count != end or end < length:
            fail("%s: the %s capture saw %d samples from %d to %d, expected all of 0..%d"
                 % (phase, name, count, first, end, length))


def rms(signal, begin, end):
    return math.sqrt(sum(x * x for x in signal[begin:end]) / max(end - begin, 1))


def max_difference(a, a_begin, b, b_begin, count, gain=1.0):
    return max(abs(a[a_begin + k] - gain * b[b_begin + k]) for k in range(count))


def relative_residual(out, out_begin, reference, reference_index, count, gain):
    """RMS of out - gain * reference over count samples, relative to the RMS of gain * reference.
    reference_index maps k to the reference sample of out[out_begin + k]."""
    error = energy = 0.0
    for k in range(count):
        expected = gain * reference[reference_index(k)]
        difference = out[out_begin + k] - expected
        error += difference * difference
        energy += expected * expected
    return math.sqrt(error / energy) if energy > 0 else math.inf


def fit_filtered(out, out_begin, reference, position, count):
    """How well out[out_begin + k] is the reference through a short delay and a gain:
    least-squares fit a * ref[position(k, d)] + b * ref[position(k, d + 1)] for every whole
    delay d up to MAX_RECORD_DELAY (two taps absorb a fractional delay). Returns the best
    (relative residual, gain a + b, delay)."""
    best = (math.inf, 0.0, 0)
    for delay in range(MAX_RECORD_DELAY + 1):
        sxx = sxy = syy = sox = soy = soo = 0.0
        for k in range(count):
            o = out[out_begin + k]
            x = reference[position(k, delay)]
            y = reference[position(k, delay + 1)]
            sxx += x * x
            sxy += x * y
            syy += y * y
            sox += o * x
            soy += o * y
            soo += o * o
        determinant = sxx * syy - sxy * sxy
        if determinant <= 0 or soo <= 0:
            continue
        a = (sox * syy - soy * sxy) / determinant
        b = (soy * sxx - sox * sxy) / determinant
        error = soo - a * sox - b * soy
        best = min(best, (math.sqrt(max(error, 0.0) / soo), a + b, delay))
    return best


def check_input(signal, meta):
    start, end, length = meta["signal_start"], meta["record_end"], meta["length"]
    gap, gap_end = meta["record_start"], meta["record_start"] + meta["block"]
    for channel, name in zip(signal, ("left", "right")):
        for begin, stop in ((0, start), (gap, gap_end), (end, length)):
            if any(channel[begin:stop]):
                fail("the test signal (%s) sounds in samples %d..%d" % (name, begin, stop))
        if rms(channel, start, end) < 0.05:
            fail("the test signal (%s) is missing: the generator did not run" % name)
    passed("the host delivers the test signal in samples %d..%d of %d" % (start, end, length))


def check_pass_through(output, signal, label):
    for channel, reference, name in zip(output, signal, ("left", "right")):
        worst = max_difference(channel, 0, reference, 0, len(reference))
        if worst > 1e-6:
            fail("%s: the pass-through module changed the %s channel (max error %g)"
                 % (label, name, worst))
    passed("%s: the signal passes the module unchanged" % label)


def check_looper(output, signal, meta, dry_gain, track_gain, label):
    """The host may start and stop the take up to a block after the Record events (it applies
    automation at cycle starts), by the same amount at both ends: so the take lasts exactly
    record_end - record_start, and the input is silent for the first block of the record window
    so that the take holds the same signal either way. The transitional block after each event
    is left out of the checks."""
    signal_start, record_start = meta["signal_start"], meta["record_start"]
    record_end, length, block = meta["record_end"], meta["length"], meta["block"]
    period = record_end - record_start
    for channel, reference, name in zip(output, signal, ("left", "right")):
        where = "%s, %s" % (label, name)

        if max(abs(x) for x in channel[:signal_start]) > 1e-6:
            fail("%s: output before any input" % where)

        begin = signal_start + SETTLE
        residual = relative_residual(channel, begin, reference, lambda k: begin + k,
                                     record_start - begin, dry_gain)
        if residual > 0.01:
            fail("%s: before the take the output is not the dry input at the Dry gain %.4f "
                 "(residual %.3f)" % (where, dry_gain, residual))

        # While recording the dry signal is muted and the take is heard through the track, at
        # the track level, a little late from the record filter.
        begin = record_start + block + SETTLE
        residual, gain, delay = fit_filtered(channel, begin, reference,
                                             lambda k, d: begin + k - d, record_end - begin)
        if residual > 0.01 or abs(gain / track_gain - 1) > 0.01:
            fail("%s: while recording the output is not the take at the track level %.4f alone "
                 "(gain %.4f, residual %.4f; the dry signal would add %.4f)"
                 % (where, track_gain, gain, residual, dry_gain))

        # After the take: the loop, and nothing else, repeating with the take's period exactly.
        loop = record_end + block
        count = length - loop - (period + 1)
        worst = max_difference(channel, loop + period, channel, loop, count)
        if worst > 1e-6:
            fail("%s: the loop does not repeat after %d samples (max difference %g)"
                 % (where, period, worst))
        for other in (period - 1, period + 1):
            if max_difference(channel, loop + other, channel, loop, count) < 1e-3:
                fail("%s: the output also repeats after %d samples: no loop content"
                     % (where, other))

        # One pass of the loop is the take: the input of the record window, at the track level.
        residual, gain, delay = fit_filtered(
            channel, loop, reference, lambda k, d: record_start + (block + k - d) % period, period)
        if residual > 0.01 or abs(gain / track_gain - 1) > 0.01:
            fail("%s: the loop is not the take at the track level %.4f (gain %.4f, residual %.4f)"
                 % (where, track_gain, gain, residual))
        print("   %s: take and loop %.4f of the input's level, %d samples late, residual %.5f"
              % (where, gain / track_gain, delay, residual))
    passed("%s: dry %.3f before the take, take alone while recording, then the take looping "
           "every %d samples at gain %.3f" % (label, dry_gain, period, track_gain))


def check_replayed(output, created, meta, label):
    """Nothing is recorded and the dry signal is down: what sounds is the loop the session kept,
    repeating with the take's period from the start, at the level it had when it was made. The
    master level of a fresh instance rises from silence, so the checks start once it settled."""
    period = meta["record_end"] - meta["record_start"]
    begin, length = 200 * meta["block"], meta["length"]
    created_loop = meta["record_end"] + meta["block"]
    for channel, made, name in zip(output, created, ("left", "right")):
        where = "%s, %s" % (label, name)
        count = length - begin - period
        worst = max_difference(channel, begin + period, channel, begin, count)
        if worst > 1e-6:
            fail("%s: the output does not repeat every %d samples (max difference %g)"
                 % (where, period, worst))
        level, reference = rms(channel, begin, begin + period), \
            rms(made, created_loop, created_loop + period)
        if reference < 0.01 or abs(level / reference - 1) > 0.01:
            fail("%s: the kept loop sounds at %.4f RMS, the loop made at %.4f" % (where, level,
                                                                                   reference))
    passed("%s: the loop kept in the session plays from the start, every %d samples, without "
           "a new take" % (label, period))


def check_restored(created, reopened, looper):
    for index, (events, state) in created["automation"].items():
        if reopened["automation"].get(index) != (events, state):
            fail("automation of parameter %d: %s before saving, %s after reopening"
                 % (index, (events, state), reopened["automation"].get(index)))
    if created["automation"].get(PLAY) != (1, "play") or \
            created["automation"].get(RECORD) != (3, "play"):
        fail("the Play and Record automation was not set up: %s" % created["automation"])
    passed("the Play and Record automation came back after reopening")

    for index, value in created["set"].items():
        before, after = created["params"][index], reopened["params"][index]
        if abs(before - after) > 1e-6:
            fail("parameter %d: %.6g before saving, %.6g after reopening" % (index, before, after))
        # The looper keeps the exact normalized value of its named continuous parameters.
        if looper and created["names"].get(index, "") != "" and abs(before - value) > 1e-6:
            fail("parameter %d: the host set %.6g, the module reports %.6g" % (index, value, before))
    if all(value == 0 for value in created["params"].values()):
        fail("every parameter the host set reads 0: nothing to restore")
    passed("parameters came back after reopening: %s" % sorted(reopened["params"].items()))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    work = sys.argv[1]
    created = read_report(os.path.join(work, "create.txt"))
    reopened = read_report(os.path.join(work, "reopen.txt"))
    meta = {key: int(created[key])
            for key in ("rate", "block", "signal_start", "record_start", "record_end", "length")}

    names = created["names"]
    if names.get(PLAY) == "Play" and names.get(RECORD) == "Record":
        looper = True
        print("module: the looper (parameter %d is \"Play\", %d is \"Record\")" % (PLAY, RECORD))
    elif all(name == "" for name in names.values()):
        looper = False
        print("module: the pass-through build (no parameter names)")
    else:
        fail("unexpected parameter names: %s" % names)
    if reopened["names"] != names:
        fail("parameter names changed after reopening: %s" % reopened["names"])

    length = meta["length"]
    check_coverage(created, "create", length)
    check_coverage(reopened, "reopen", length)
    signal = read_capture(work, "create", "input", length)
    check_input(signal, meta)
    if read_capture(work, "reopen", "input", length) != signal:
        fail("the reopened session fed the module a different input")
    outputs = {label: read_capture(work, phase, "output", length)
               for label, phase in (("created", "create"), ("reopened", "reopen"))}
    if looper:
        check_looper(outputs["created"], signal, meta, level_gain(created["set"][DRY]),
                     level_gain(created["set"][T1_LEVEL]), "created")
        check_replayed(outputs["reopened"], outputs["created"], meta, "reopened")
    else:
        for label, output in outputs.items():
            check_pass_through(output, signal, label)
    check_restored(created, reopened, looper)


if __name__ == "__main__":
    main()
