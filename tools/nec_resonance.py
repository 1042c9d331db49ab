#!/usr/bin/env python3
"""The first self-resonance of single-layer coils by NEC2 (Debian's nec2c), free and with one end on
a perfect ground, for the engine's self-resonance table and for docs/rf.md.

Each coil is a NEC2 helix (GH card) of W turns at pitch p on the centre radius Dm / 2 with the wire's
radius, from z = 0 to z = W p, SEGMENTS segments a turn. The free coil has no ground and a voltage
source on its middle segment; the first frequency where the input reactance crosses zero from below
is its half-wave resonance (current greatest in the middle, none at the ends), the mode that makes
the coil's impedance between its ends peak. The grounded coil stands on a perfect ground (GE 1,
GN 1) and is fed on its first segment, at its foot: the crossing is its quarter-wave resonance.
The grounded coil's foot stands on a vertical lead two wire diameters high (the shortest segment the
thin-wire model takes), the source on the lead. A single turn is a one-turn helix of pitch 2 d (its
ends two wire diameters apart).

The search (first_crossing): upward from a tenth of the wire's half (quarter) wave, lower still where
the reactance there is already positive; a reactance lower than the one before means a pole, and so a
crossing, between them (a lossless one-port's reactance rises between its poles); then two frequencies
either side of the series L C zero of the bracket's ends until it is 1e-4 wide. The segments a turn:
at least 16, 32 where nothing asks for more or fewer, as many as make a segment no longer than twice
the pitch (the convergence study), none shorter than four wire radii, at most 1024 in all.

    /usr/bin/python3 tools/nec_resonance.py grid OUT.csv         the table's coils
    /usr/bin/python3 tools/nec_resonance.py held-out OUT.csv     coils between its nodes
    /usr/bin/python3 tools/nec_resonance.py convergence OUT.csv  a few at 8, 16, 32 and 64 segments a turn
    /usr/bin/python3 tools/nec_resonance.py named OUT.csv        the coils docs/rf.md names
    /usr/bin/python3 tools/nec_resonance.py coils IN.csv OUT.csv  the coils of IN (L_mm,D_mm,d_mm,W,kind[,segments])
Four nec2c processes at once; nothing is random. Standard library only.
"""
import csv
import math
import multiprocessing
import os
import subprocess
import sys
import tempfile

C0 = 299792458.0
SEGMENTS = 32          # a turn, where nothing asks for more or fewer
PROCESSES = 4
TOLERANCE = 1e-4       # relative width of the final bracket
START = 0.1            # the scan starts at this share of the wire's half (quarter) wave
STEP = 1.25            # and rises by at most this factor a step
RING_PITCH = 2.0       # a single turn's end-to-end offset, in wire diameters
LEAD = 2.0             # the grounded coil's lead from the plane to its foot, in wire diameters


def helix(L, D, d, W):
    """Centre diameter, pitch and winding length in mm of Turnwise's coil (L, D, d, W)."""
    Dm = D + d
    if W == 1:
        p = RING_PITCH * d
        return Dm, p, p
    p = (L - d) / (W - 1)
    return Dm, p, W * p


def deck(L, D, d, W, kind, freqs_mhz, segments=SEGMENTS):
    Dm, p, l = helix(L, D, d, W)
    ns = segments * W + (1 if kind == "free" else 0)  # odd when free: a segment centred on the middle
    m = 1e-3
    lines = ["CM Turnwise coil L %.9g D %.9g d %.9g W %d, %s" % (L, D, d, W, kind), "CE"]
    helix_card = "GH %d %d %.10E %.10E %.10E %.10E %.10E %.10E %.10E" % (
        1 if kind == "free" else 2, ns, p * m, l * m, Dm / 2 * m, Dm / 2 * m, Dm / 2 * m, Dm / 2 * m, d / 2 * m)
    lines.append(helix_card)
    if kind == "free":
        lines.append("GE 0")
        seg = (ns + 1) // 2
    else:
        # The helix's foot on a vertical lead LEAD wire diameters high, the shortest segment NEC2's
        # thin-wire model takes (four wire radii), fed on the lead.
        h = LEAD * d * m
        lines.append("GM 0 0 0 0 0 0 0 %.10E 0" % h)
        lines.append("GW 1 1 %.10E 0 0 %.10E 0 %.10E %.10E" % (Dm / 2 * m, Dm / 2 * m, h, d / 2 * m))
        lines.append("GE 1")
        lines.append("GN 1")
        seg = 1
    lines.append("PT -1")
    lines.append("EX 0 1 %d 0 1.0 0.0" % seg)
    for f in freqs_mhz:
        lines.append("FR 0 1 0 0 %.12E 0" % f)
        lines.append("XQ")
    lines.append("EN")
    return "\n".join(lines) + "\n"


def reactances(L, D, d, W, kind, freqs_mhz, segments=SEGMENTS):
    """Input impedances (R, X) in ohm at the frequencies (MHz)."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "coil.nec")
        with open(path, "w") as f:
            f.write(deck(L, D, d, W, kind, freqs_mhz, segments))
        out = os.path.join(work, "coil.out")
        subprocess.run(["nec2c", "-i" + path, "-o" + out], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        text = open(out).read().split("\n")
    result = []
    for i, line in enumerate(text):
        if "ANTENNA INPUT PARAMETERS" in line:
            fields = text[i + 3].split()
            result.append((float(fields[6]), float(fields[7])))
    if len(result) != len(freqs_mhz):
        raise RuntimeError("nec2c gave %d of %d frequencies for %s" % (len(result), len(freqs_mhz), (L, D, d, W, kind)))
    return result


def wire_wave_mhz(L, D, d, W, kind):
    """The frequency at which the wire is half a wavelength long (a quarter when grounded)."""
    Dm, p, l = helix(L, D, d, W)
    wire = W * math.hypot(math.pi * Dm, p) * 1e-3
    return C0 / ((2 if kind == "free" else 4) * wire) / 1e6


def first_crossing(L, D, d, W, kind, segments=SEGMENTS):
    """The first frequency (Hz) where the input reactance crosses zero from below, and the NEC2 runs
    it took. Upward from a tenth of the wire's half (quarter) wave in steps of at most STEP, faster
    where the mode's series L and C (from the last two reactances) put the crossing farther; a
    reactance lower than the one before it means a pole, and so a crossing, between the two (the
    reactance of a lossless one-port rises between its poles)."""
    runs = 0

    def x_at(f):
        nonlocal runs
        runs += 1
        return reactances(L, D, d, W, kind, [f], segments)[0][1]

    f = START * wire_wave_mhz(L, D, d, W, kind)
    x = x_at(f)
    while x >= 0:  # tightly coupled turns: the crossing lies lower still; start the scan below it
        if runs > 10:
            raise RuntimeError("positive reactance at the start for %s" % ((L, D, d, W, kind),))
        f /= 4
        x = x_at(f)
    prev = None
    while x < 0:
        if runs > 80:
            raise RuntimeError("no crossing found for %s" % ((L, D, d, W, kind),))
        nxt = f * STEP
        if prev is not None:
            predicted = series_lc_zero(prev, (f, x))
            if predicted is not None and f < predicted < nxt:
                nxt = predicted * (1 + 1e-3)
        xn = x_at(nxt)
        if xn < x:  # a pole between f and nxt: find a positive reactance between them
            lo, xlo, hi, xhi = f, x, nxt, xn
            while True:
                if runs > 80 or (hi - lo) / lo < TOLERANCE:
                    raise RuntimeError("no crossing below the pole for %s" % ((L, D, d, W, kind),))
                mid = math.sqrt(lo * hi)
                xm = x_at(mid)
                if xm > 0:
                    nxt, xn = mid, xm
                    break
                if xm < xlo:
                    hi, xhi = mid, xm  # the pole below mid
                else:
                    lo, xlo = mid, xm  # the crossing above mid
            f, x = lo, xlo
            prev = None
        else:
            prev = (f, x)
        if xn > 0:
            below, above = (f, x), (nxt, xn)
            break
        f, x = nxt, xn
    # Refine inside the bracket: two frequencies either side of the series L C zero of its ends (regula
    # falsi where that falls outside), a third of the tolerance apart, until it is narrow enough.
    while (above[0] - below[0]) / below[0] > TOLERANCE:
        if runs > 80:
            raise RuntimeError("no convergence for %s" % ((L, D, d, W, kind),))
        lo, hi = below[0], above[0]
        centre = series_lc_zero(below, above)
        if centre is None or not (lo < centre < hi):
            centre = lo + (hi - lo) * (-below[1]) / (above[1] - below[1])
        pair = [max(centre * (1 - TOLERANCE / 3), lo + 1e-3 * (hi - lo)),
                min(centre * (1 + TOLERANCE / 3), hi - 1e-3 * (hi - lo))]
        runs += 1
        for fp, (_, xp) in zip(pair, reactances(L, D, d, W, kind, pair, segments)):
            if xp < 0 and fp > below[0]:
                below = (fp, xp)
            elif xp >= 0 and fp < above[0]:
                above = (fp, xp)
    fa, xa = below
    fb, xb = above
    return (fa + (fb - fa) * (-xa) / (xb - xa)) * 1e6, runs


def series_lc_zero(a, b):
    """The zero of X = w Le - 1 / (w Ce) through the points a and b (f, X), or None."""
    (fa, xa), (fb, xb) = a, b
    wa, wb = 2 * math.pi * fa, 2 * math.pi * fb
    # [wa, -1/wa; wb, -1/wb] [Le; 1/Ce] = [xa; xb]
    m = -wa / wb + wb / wa
    if m == 0:
        return None
    le = (-xa / wb + xb / wa) / m
    inverse_c = (wa * xb - wb * xa) / m
    if le > 0 and inverse_c > 0:
        return math.sqrt(inverse_c / le) / (2 * math.pi)
    return None


# The table's axes: winding length / centre diameter, turns, and pitch / wire diameter.
RATIOS = [0.02, 0.05, 0.1, 0.2, 0.35, 0.5, 0.7, 1, 1.5, 2, 3, 5, 7, 10, 15, 25, 50, 100]
TURNS = [2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64]
TURNS_IN_TABLE = TURNS + [0]  # 0: endless turns, extrapolated (tools/self_resonance_table.py)
SPACINGS = [2, 4, 10, 30]
RINGS = [200, 100, 50, 25]   # single turns: centre diameter / wire diameter
CENTRE_DIAMETER = 100.0      # mm; the figures scale with it
MOST_SEGMENTS = 1024         # a run of some two seconds
FEWEST_PER_TURN = 16


def segments_per_turn(Dm, p, d, W):
    """The segments a turn for a converged solution, or 0 where NEC2 cannot give one: at least
    SEGMENTS, and as many as make a segment no longer than twice the pitch (neighbouring turns
    closer than that need shorter segments: the convergence study), but none shorter than four wire
    radii (the thin-wire model) and at most MOST_SEGMENTS in all."""
    fewest = max(FEWEST_PER_TURN, math.ceil(math.pi * Dm / (2 * p)))
    most = min(math.floor(math.pi * Dm / (2 * d)), MOST_SEGMENTS // W)
    n = min(max(fewest, SEGMENTS), most)
    return n if n >= fewest else 0


def grid():
    """The table's coils, each as Turnwise's (L, D, d, W) in mm with its segments a turn."""
    Dm = CENTRE_DIAMETER
    coils = [(Dm / r, Dm - Dm / r, Dm / r, 1, SEGMENTS) for r in RINGS]
    for W in TURNS:
        for x in RATIOS:
            for s in SPACINGS:
                p = x * Dm / W
                d = p / s
                n = segments_per_turn(Dm, p, d, W)
                if n:
                    coils.append((p * (W - 1) + d, Dm - d, d, W, n))
    return coils


def held_out():
    """Coils between the table's nodes, to test what is made of the table on coils it was not made
    from: ratio, turns and spacing drawn log-uniformly (a fixed linear congruential sequence) over
    0.03 to 60, 2 to 40 and 2 to 25, kept where NEC2 gives a converged solution of at most 768
    segments (a quick run)."""
    seed = 20250601
    coils = []

    def draw(lo, hi):
        nonlocal seed
        seed = (1103515245 * seed + 12345) % 2147483648
        return math.exp(math.log(lo) + (math.log(hi) - math.log(lo)) * seed / 2147483648)

    Dm = CENTRE_DIAMETER
    while len(coils) < HELD_OUT:
        x, W, s = draw(0.03, 60), int(round(draw(2, 40))), draw(2, 25)
        p = x * Dm / W
        d = p / s
        n = segments_per_turn(Dm, p, d, W)
        if n and n * W <= 768:
            coils.append((p * (W - 1) + d, Dm - d, d, W, n))
    return coils


# The convergence study: a few coils of each shape at 8, 16, 32 and 64 segments a turn.
CONVERGENCE_RATIOS = [0.1, 0.35, 1, 3]
CONVERGENCE_TURNS = [4, 8, 16]
CONVERGENCE_SPACING = 4
HELD_OUT = 48


def convergence():
    Dm = CENTRE_DIAMETER
    coils = []
    for x in CONVERGENCE_RATIOS:
        for W in CONVERGENCE_TURNS:
            p = x * Dm / W
            d = p / CONVERGENCE_SPACING
            for n in (8, 16, 32, 64):
                coils.append((p * (W - 1) + d, Dm - d, d, W, n))
    return coils


def solve(job):
    L, D, d, W, kind, segments = job
    try:
        f, runs = first_crossing(L, D, d, W, kind, segments)
    except Exception as e:  # reported in the table, not hidden
        sys.stderr.write("%s\n" % e)
        return job + (float("nan"), 0)
    return job + (f, runs)


def run(jobs, out_path):
    with multiprocessing.Pool(PROCESSES) as pool, open(out_path, "w", newline="") as out:
        w = csv.writer(out, lineterminator="\n")
        w.writerow(["kind", "L_mm", "D_mm", "d_mm", "W", "segments_per_turn", "nec2_hz", "runs"])
        for r in pool.imap(solve, jobs):
            L, D, d, W, kind, segments, f, runs = r
            w.writerow([kind, "%.9g" % L, "%.9g" % D, "%.9g" % d, W, segments, "%.7g" % f, runs])
            out.flush()


def named():
    """The coils docs/rf.md names: five a coil designer tried, and Pettit's stretched coil read as
    tools/rf_study.cpp reads it (3.561 m of 1.83 mm wire, the diameter the length over the ratio)."""
    tried = [(16.32, 14.9, 0.1902, 30), (23.05, 32.32, 1.793, 6), (25.41, 43.96, 0.9379, 13),
             (6.154, 45.42, 0.5174, 6), (2, 51, 1, 1)]
    jobs = [c + (kind,) for c in tried for kind in ("free", "grounded")]
    for l, ratio in ((62.2, 1.678), (158.8, 4.28), (323.9, 8.73)):
        Dm = l / ratio
        W = round(math.sqrt(3561 ** 2 - l * l) / (math.pi * Dm))
        jobs.append((l * (W - 1) / W + 1.83, Dm - 1.83, 1.83, W, "free"))
    out = []
    for L, D, d, W, kind in jobs:
        Dm, p, _ = helix(L, D, d, W)
        out.append((L, D, d, W, kind, segments_per_turn(Dm, max(p, d), d, W) or SEGMENTS))
    return out


def main(argv):
    sets = {"grid": grid, "held-out": held_out, "convergence": convergence}
    if len(argv) == 2 and argv[0] == "named":
        run(named(), argv[1])
        return 0
    if len(argv) == 2 and argv[0] in sets:
        jobs = [c[:4] + (kind, c[4]) for c in sets[argv[0]]() for kind in ("free", "grounded")]
        jobs.sort(key=lambda j: j[3] * j[5])  # small first
        run(jobs, argv[1])
    elif len(argv) == 3 and argv[0] == "coils":
        jobs = []
        with open(argv[1]) as f:
            for row in csv.DictReader(f):
                L, D, d, W = float(row["L_mm"]), float(row["D_mm"]), float(row["d_mm"]), int(row["W"])
                Dm, p, _ = helix(L, D, d, W)
                n = int(row.get("segments") or 0) or segments_per_turn(Dm, max(p, d), d, W) or SEGMENTS
                jobs.append((L, D, d, W, row["kind"], n))
        run(jobs, argv[2])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
