#!/usr/bin/env python3
"""engine/self_resonance_table.h from the NEC2 table (tests/reference/self_resonance_nec.csv, made by
tools/nec_resonance.py): at each node of winding length / centre diameter, turns and pitch / wire
diameter, the logarithm of the first self-resonance over the sheath helix's (the engine's
SheathHelixResonance, recomputed here with scipy), free and grounded, and whether NEC2 computed it.

Nodes NEC2 could not compute are filled, in this order: along the turns at one ratio and spacing,
linearly in 1 / W from the two nearest computed nodes (held where there is one); the column of
endless turns (1 / W = 0) the same way from the two most turns computed; along the spacing at one
ratio and count, linearly in ln(p / d) from the two nearest filled nodes; the close-wound node
(p = d) linearly in ln(p / d) from p = 2 d and 4 d; where NEC2 reached a ratio at no spacing for
some count, the nearest ratio's values. A filled node of endless turns counts as
computed where it comes from counts of 16 and more and moves the value by less than 3 %.
Single turns have a row of their own against centre diameter / wire diameter.

    /usr/bin/python3 tools/self_resonance_table.py tests/reference/self_resonance_nec.csv > engine/self_resonance_table.h
"""
import collections
import csv
import math
import sys

from scipy.optimize import brentq
from scipy.special import i0e, i1e, k0e, k1e

sys.path.insert(0, __import__("os").path.dirname(__file__))
import nec_resonance  # noqa: E402  the grid's axes

C0 = 299792458.0
KINDS = ("free", "grounded")
TURNS = nec_resonance.TURNS_IN_TABLE
SPACINGS = [1] + nec_resonance.SPACINGS
RATIOS = nec_resonance.RATIOS
ENDLESS_TRUSTED_FROM = 16
ENDLESS_TRUSTED_CHANGE = 0.03


def bessel_ratio(x):
    return i0e(x) * k0e(x) / (i1e(x) * k1e(x))


def sheath_hz(a, tan_psi, beta):
    """The sheath helix's frequency for the axial phase constant beta: x^2 (R(x) + cot^2) = (a beta cot)^2."""
    cot = 1 / tan_psi
    top = a * beta * cot / math.sqrt(1 + cot * cot)
    x = brentq(lambda t: t * t * (bessel_ratio(t) + cot * cot) - (a * beta * cot) ** 2, top * 1e-12, top * 1.001,
               xtol=1e-15, rtol=1e-14)
    r = bessel_ratio(x)
    return beta * math.sqrt(r / (r + cot * cot)) * C0 / (2 * math.pi)


def baseline_hz(Dm, l, p, W, kind):
    """The engine's sheath-helix resonance: half a wave on l + Dm free, a quarter on l + Dm / 2 grounded."""
    tan_psi = p / (math.pi * Dm)
    line = l + Dm if kind == "free" else 2 * l + Dm
    return sheath_hz(Dm / 2e3, tan_psi, math.pi / (line * 1e-3))


def engine_geometry(L, D, d, W):
    """Turnwise's centre diameter, pitch (d for one turn) and winding length (d for one turn)."""
    Dm = D + d
    if W == 1:
        return Dm, d, d
    p = (L - d) / (W - 1)
    return Dm, p, W * p


def read(path):
    nodes = {k: {} for k in KINDS}
    rings = {k: {} for k in KINDS}
    for row in csv.DictReader(open(path)):
        L, D, d, W = float(row["L_mm"]), float(row["D_mm"]), float(row["d_mm"]), int(row["W"])
        f = float(row["nec2_hz"])
        if not math.isfinite(f):
            continue
        Dm, p, l = engine_geometry(L, D, d, W)
        value = math.log(f / baseline_hz(Dm, l, p, W, row["kind"]))
        if W == 1:
            rings[row["kind"]][round(Dm / d)] = value
        else:
            key = (nearest(RATIOS, l / Dm), W, nearest(SPACINGS, p / d))
            nodes[row["kind"]][key] = value
    return nodes, rings


def nearest(values, x):
    return min(values, key=lambda v: abs(math.log(v / x)))


def linear(x0, y0, x1, y1, x):
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def fill(computed):
    """The whole table [s][W][x] and its computed flags; W = 0 stands for endless turns."""
    table = {}
    backed = {}
    for x in RATIOS:
        for s in SPACINGS[1:]:
            have = sorted((1 / W, computed[(x, W, s)]) for W in TURNS if W and (x, W, s) in computed)
            for W in TURNS:
                v = 1 / W if W else 0.0
                if (x, W, s) in computed:
                    table[(x, W, s)], backed[(x, W, s)] = computed[(x, W, s)], True
                    continue
                if not have:
                    continue
                if len(have) == 1:
                    value = have[0][1]
                elif v < have[0][0]:
                    value = linear(*have[0], *have[1], v)
                else:
                    value = linear(*have[-2], *have[-1], v)
                table[(x, W, s)] = value
                ok = W == 0 and len(have) >= 2 and 1 / have[0][0] >= ENDLESS_TRUSTED_FROM and all(
                    (x, Wc, s) in computed for Wc in TURNS if Wc and Wc <= 1 / have[0][0]
                    and Wc >= ENDLESS_TRUSTED_FROM) and abs(value - have[0][1]) < math.log1p(ENDLESS_TRUSTED_CHANGE)
                backed[(x, W, s)] = ok
        for W in TURNS:
            filled = [(math.log(s), table[(x, W, s)]) for s in SPACINGS[1:] if (x, W, s) in table]
            if not filled:
                continue
            for s in SPACINGS[1:]:
                if (x, W, s) in table:
                    continue
                w = math.log(s)
                if len(filled) == 1:
                    value = filled[0][1]
                else:
                    pair = sorted(filled, key=lambda t: abs(t[0] - w))[:2]
                    pair.sort()
                    value = linear(*pair[0], *pair[1], w)
                table[(x, W, s)], backed[(x, W, s)] = value, False
    # A ratio NEC2 reached at no spacing for some counts: the nearest ratio's values, by ratio.
    for x in RATIOS:
        for W in TURNS:
            for s in SPACINGS[1:]:
                if (x, W, s) not in table:
                    near = min((r for r in RATIOS if (r, W, s) in table), key=lambda r: abs(math.log(r / x)))
                    table[(x, W, s)], backed[(x, W, s)] = table[(near, W, s)], False
            table[(x, W, 1)] = linear(math.log(2), table[(x, W, 2)], math.log(4), table[(x, W, 4)], 0.0)
            backed[(x, W, 1)] = False
    return table, backed


def main(argv):
    if len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    nodes, rings = read(argv[0])
    out = []
    out.append("// The first self-resonance against the sheath helix's, from NEC2: made by tools/self_resonance_table.py")
    out.append("// from tests/reference/self_resonance_nec.csv (tools/nec_resonance.py); do not edit.")
    out.append("// Each value is ln(f_NEC2 / f_sheath) at a node of winding length / centre diameter, turns (0: endless)")
    out.append("// and pitch / wire diameter, and whether NEC2 computed it (else filled: see the tool).")
    out.append("#pragma once")
    out.append("")
    out.append("namespace resonance_table {")
    out.append("constexpr int Ratios = %d;" % len(RATIOS))
    out.append("constexpr int Turns = %d;" % len(TURNS))
    out.append("constexpr int Spacings = %d;" % len(SPACINGS))
    out.append("constexpr double Ratio[Ratios] = {%s};" % ", ".join("%g" % x for x in RATIOS))
    out.append("constexpr int Turn[Turns] = {%s};" % ", ".join("%d" % W for W in TURNS))
    out.append("constexpr double Spacing[Spacings] = {%s};" % ", ".join("%g" % s for s in SPACINGS))
    ring_keys = sorted(set(rings["free"]) & set(rings["grounded"]))
    out.append("constexpr int Rings = %d;" % len(ring_keys))
    out.append("// single turns: centre diameter / wire diameter")
    out.append("constexpr double RingThinness[Rings] = {%s};" % ", ".join("%d" % k for k in ring_keys))
    for kind in KINDS:
        name = kind.capitalize()
        table, backed = fill(nodes[kind])
        out.append("")
        out.append("constexpr double %sRing[Rings] = {%s};" % (name, ", ".join("%.6f" % rings[kind][k] for k in ring_keys)))
        out.append("constexpr double %s[Spacings][Turns][Ratios] = {" % name)
        for s in SPACINGS:
            out.append("    {")
            for W in TURNS:
                out.append("        {%s}," % ", ".join("%.6f" % table[(x, W, s)] for x in RATIOS))
            out.append("    },")
        out.append("};")
        out.append("constexpr unsigned char %sComputed[Spacings][Turns][Ratios] = {" % name)
        for s in SPACINGS:
            out.append("    {")
            for W in TURNS:
                out.append("        {%s}," % ", ".join("1" if backed[(x, W, s)] else "0" for x in RATIOS))
            out.append("    },")
        out.append("};")
    out.append("}  // namespace resonance_table")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
