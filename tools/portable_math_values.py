#!/usr/bin/env python3
"""Correctly rounded values of the portable elementary functions (engine/portable_math.h), and the
constants those functions are built on, both from mpmath.

    /usr/bin/python3 tools/portable_math_values.py > tests/reference/portable_math_values.csv
    /usr/bin/python3 tools/portable_math_values.py --constants > engine/portable_math_constants.h

The table samples each function's whole domain: evenly in the bits of the argument (every binade
from the subnormals to the largest double equally often), evenly and log-evenly over the ranges the
engine uses, and the hard cases: the doubles nearest to multiples of pi/2 in every binade (found
from the continued fraction of 2^e / (pi/2)), arguments near 1 for log and pow, |y ln x| up to the
overflow and underflow edges for pow, results near the subnormal and overflow edges, signed
arguments. Each row holds the function, its argument(s) and the correctly rounded result as the
bits of doubles in hex, and the residual (exact - rounded) in units in the last place of the exact
value; the exact value is taken at two working precisions (400 and 800 bits, 1600 and 3200 for sin
and cos, whose arguments reach 2^1024) and the script stops where the two round differently.
Needs python3-mpmath (Debian's /usr/bin/python3); a quarter of a minute.
"""
import math
import random
import struct
import sys

from mpmath import mp, mpf, log, log1p, exp, power, sin, cos, atan, atan2, asinh, sinh, cosh, pi, floor, ldexp

MAX_DOUBLE = sys.float_info.max
TINY = 5e-324  # the smallest subnormal


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def rounded(v):
    """The double nearest to the mpf v (ties to even, subnormals and overflow as IEEE 754 rounds them),
    and (v - that double) in units of the quantum of v's binade."""
    if v == 0:
        return 0.0, 0.0
    sign, man, e, bc = v._mpf_
    top = e + bc - 1  # 2^top <= |v| < 2^(top + 1)
    quantum = max(top - 52, -1074)
    scaled = ldexp(abs(v), -quantum)
    n = int(floor(scaled))
    rest = scaled - n
    if rest > 0.5 or (rest == 0.5 and n % 2 == 1):
        n += 1
    if quantum >= 0 and n << quantum >= 1 << 1024:
        value, residual = math.inf, 0.0
    else:
        value = math.ldexp(n, quantum)
        residual = float(scaled - n)
    if sign:
        value, residual = -value, -residual
    return value, residual


FUNCTIONS = {
    "log": lambda x: log(x),
    "log1p": lambda x: log1p(x),
    "exp": lambda x: exp(x),
    "pow": lambda x, y: power(x, y),
    "sin": lambda x: sin(x),
    "cos": lambda x: cos(x),
    "atan": lambda x: atan(x),
    "atan2": lambda y, x: atan2(y, x),
    "asinh": lambda x: asinh(x),
    "sinh": lambda x: sinh(x),
    "cosh": lambda x: cosh(x),
}


def exact_row(name, args):
    """The row's rounded value and residual text, the same at both working precisions."""
    low = 1600 if name in ("sin", "cos") else 400
    results = []
    for precision in (low, 2 * low):
        mp.prec = precision
        value, residual = rounded(FUNCTIONS[name](*[mpf(a) for a in args]))
        results.append((bits(value), "%.4f" % (round(residual, 4) + 0.0)))  # + 0.0: no "-0.0000"
    if results[0] != results[1]:
        raise RuntimeError("%s%r: the working precision decides the rounding" % (name, args))
    return results[0]


class Sampler:
    def __init__(self, seed):
        self.random = random.Random(seed)

    def uniform(self, a, b):
        return a + (b - a) * self.random.random()

    def log_uniform(self, a, b):
        return math.exp(self.uniform(math.log(a), math.log(b)))

    def in_bits(self, a, b):
        """Evenly in the representation between the positive doubles a <= b."""
        return from_bits(self.random.randint(bits(a), bits(b)))

    def sign(self, x):
        return -x if self.random.getrandbits(1) else x


def near_multiples_of_half_pi(top, count):
    """The doubles in [2^top, 2^(top + 1)) nearest to a multiple of pi/2: M 2^(top - 52) with M in
    [2^52, 2^53), M alpha within the least distance of a whole number, alpha = 2^(top - 52) / (pi/2).
    Candidates are the multiples of the continued fraction's convergents and intermediate fractions."""
    mp.prec = max(top, 0) + 400
    alpha = ldexp(2 / pi, top - 52)
    low, high = 2 ** 52, 2 ** 53
    before, last = 1, 0  # the denominators of the last two convergents
    x = alpha
    denominators = set()
    for _ in range(200):
        a = int(floor(x))
        # The intermediate fractions' denominators before + t last, t = 1 .. a (t = a: the convergent).
        for t in set(range(1, min(a, 64) + 1)) | set(range(max(1, a - 64), a + 1)):
            denominators.add(before + t * last)
        before, last = last, before + a * last
        if last >= high:
            break
        fraction = x - a
        if fraction == 0:
            break
        x = 1 / fraction
    candidates = set()
    for d in denominators:
        if d <= 0 or d >= high:
            continue
        first = -(-low // d)
        for j in range(first, first + 4):
            if j * d < high:
                candidates.add(j * d)
    distance = lambda m: abs(m * alpha - floor(m * alpha + mpf(1) / 2))
    best = sorted(candidates, key=distance)[:count]
    return [math.ldexp(m, top - 52) for m in best]


def arguments():
    """(function, arguments) in the order of the table."""
    s = Sampler(20240101)
    rows = []

    def add(name, values):
        for v in values:
            rows.append((name, v if isinstance(v, tuple) else (v,)))

    # Logarithms: every binade, the engine's range, near 1 from both sides, the exact edges.
    add("log", [s.in_bits(TINY, MAX_DOUBLE) for _ in range(500)])
    add("log", [s.uniform(0.5, 2) for _ in range(200)])
    add("log", [1 + s.sign(s.log_uniform(2 ** -52, 0.3)) for _ in range(250)])
    add("log", [TINY, 2 ** -1022, MAX_DOUBLE, 2.0, 0.5, math.sqrt(2), math.sqrt(0.5), 1 + 2 ** -52, 1 - 2 ** -53])
    add("log1p", [s.in_bits(TINY, MAX_DOUBLE) for _ in range(300)])
    add("log1p", [-s.in_bits(TINY, 1 - 2 ** -53) for _ in range(300)])
    add("log1p", [s.uniform(-0.999, 1) for _ in range(200)])
    add("log1p", [-1 + s.log_uniform(2 ** -53, 0.01) for _ in range(80)])
    # e^x: the whole finite range, small arguments in every binade, subnormal results, both edges.
    add("exp", [s.uniform(-745.2, 709.8) for _ in range(400)])
    add("exp", [s.sign(s.in_bits(TINY, 1)) for _ in range(250)])
    add("exp", [s.uniform(-1, 1) for _ in range(150)])
    add("exp", [s.uniform(-745.14, -708.3) for _ in range(200)])
    add("exp", [s.uniform(709, 709.79) for _ in range(80)])
    add("exp", [709.782712893384, 709.7827128933841, -745.1332191019411, -745.1332191019412, -708.3964185322641])
    # x^y: the engine's powers, everything whose result is finite, |y ln x| far from 0 with x near 1,
    # results at the subnormal and overflow edges, exact integer powers.
    add("pow", [(92.0, (36.0 - n) / 39) for n in range(-3, 41)])
    add("pow", [(float(math.floor(s.log_uniform(1e5, 2.2e9))), -float(s.random.randint(1, 5))) for _ in range(150)])
    add("pow", [(math.exp(s.uniform(-20, 20)), s.uniform(-10, 10)) for _ in range(200)])
    for _ in range(300):
        x = s.in_bits(TINY, MAX_DOUBLE)
        span = abs(math.log(x))
        add("pow", [(x, s.uniform(-1, 1) * (745 / span if span > 0 else 1e300))])
    for _ in range(250):
        x = 1 + s.sign(s.log_uniform(2 ** -52, 0.5))
        add("pow", [(x, s.sign(s.uniform(300, 709.7)) / math.log(x))])
    for _ in range(200):
        x = math.exp(s.uniform(-20, 20))
        add("pow", [(x, s.sign(s.uniform(300, 709.7)) / math.log(x))])
    for _ in range(150):
        x = math.exp(s.sign(s.uniform(0.01, 20)))
        add("pow", [(x, s.uniform(-745.1, -708) / math.log(x))])
    for _ in range(60):
        x = math.exp(s.sign(s.uniform(0.01, 20)))
        add("pow", [(x, s.uniform(709, 709.78) / math.log(x))])
    add("pow", [(float(s.random.randint(2, 1000)), float(s.random.randint(-30, 30))) for _ in range(80)])
    # Where a logarithm carried in plain doubles was 17 to 29 ulp off.
    add("pow", [(1.3685924888368903, -2145.79), (0.71322326679231063, 2005.8669496239565),
                (1.2957044657653494, 2442.8212903872509), (0.70479418018665962, -1960.5623221541441),
                (1.4750967194094577, -1821.4054171307216)])
    # sin and cos: the engine's half angles, the whole finite range in every binade and both signs,
    # and the doubles nearest to multiples of pi/2.
    trig = [s.uniform(-math.pi / 4, math.pi / 4) for _ in range(150)]
    trig += [s.uniform(-math.pi / 2, math.pi / 2) for _ in range(200)]
    trig += [s.uniform(-10, 10) for _ in range(150)]
    trig += [s.uniform(-2 ** 20, 2 ** 20) for _ in range(150)]
    trig += [s.sign(s.log_uniform(1e6, 1e22)) for _ in range(150)]
    trig += [s.sign(s.in_bits(TINY, MAX_DOUBLE)) for _ in range(500)]
    hard = [1e6, 1e22, 1e100, 1e300, 2.0 ** 1023, MAX_DOUBLE, 2.0 ** 20, math.nextafter(2.0 ** 20, 0)]
    for k in range(1, 64):
        mp.prec = 200
        nearest = float(k * pi / 2)
        hard += [nearest, math.nextafter(nearest, 0), math.nextafter(nearest, math.inf)]
    for top in range(0, 1024):
        hard += [s.sign(x) for x in near_multiples_of_half_pi(top, 2 if top < 21 else 1)]
    add("sin", trig + hard)
    add("cos", trig + hard)
    # Arctangents: every binade and both signs, around 1 and the quadrant edges.
    add("atan", [s.sign(s.in_bits(TINY, MAX_DOUBLE)) for _ in range(400)])
    add("atan", [s.uniform(-3, 3) for _ in range(200)])
    add("atan", [s.sign(s.log_uniform(1e-3, 1e3)) for _ in range(200)])
    pairs = [(s.sign(s.in_bits(TINY, MAX_DOUBLE)), s.sign(s.in_bits(TINY, MAX_DOUBLE))) for _ in range(400)]
    pairs += [(s.uniform(-3, 3), s.uniform(-3, 3)) for _ in range(200)]
    for _ in range(150):
        x = s.log_uniform(1e-3, 1e3)
        pairs.append((s.sign(x * s.uniform(0.99, 1.01)), s.sign(x)))
    for _ in range(150):
        x = s.in_bits(TINY, MAX_DOUBLE)
        ratio = s.log_uniform(1e-30, 1e-8)
        pairs.append((s.sign(x * ratio), s.sign(x)) if s.random.getrandbits(1) else (s.sign(x), s.sign(x * ratio)))
    pairs += [(s.sign(s.in_bits(TINY, 2 ** -1000)), s.sign(s.in_bits(TINY, 2 ** -1000))) for _ in range(80)]
    pairs += [(s.sign(s.in_bits(2 ** 1000, MAX_DOUBLE)), s.sign(s.in_bits(2 ** 1000, MAX_DOUBLE))) for _ in range(80)]
    add("atan2", pairs)
    # Hyperbolic functions: every binade, the engine's range, the overflow edge.
    add("asinh", [s.sign(s.in_bits(TINY, MAX_DOUBLE)) for _ in range(400)])
    add("asinh", [s.uniform(-2, 2) for _ in range(200)])
    add("asinh", [s.sign(s.log_uniform(1e-10, 1e10)) for _ in range(200)])
    for name in ("sinh", "cosh"):
        add(name, [s.uniform(-710.5, 710.5) for _ in range(250)])
        add(name, [s.uniform(-2, 2) for _ in range(200)])
        add(name, [s.sign(s.in_bits(TINY, 1)) for _ in range(200)])
        add(name, [s.sign(s.uniform(700, 710.48)) for _ in range(150)])
        add(name, [710.4758600739439, 710.475860073944, -710.4758600739439])
    return rows


def table():
    print("# Correctly rounded values for tests/reference/portable_math_test.cpp, written by")
    print("# tools/portable_math_values.py (mpmath). x, y (the arguments in the function's order, atan2's y")
    print("# first) and value: the bits of doubles in hex; residual: (exact - value) in units in the last")
    print("# place of the exact value.")
    print("function,x,y,value,residual")
    for name, args in arguments():
        value, residual = exact_row(name, args)
        y = "%016x" % bits(args[1]) if len(args) > 1 else ""
        print("%s,%016x,%s,%016x,%s" % (name, bits(args[0]), y, value, residual))


def split(v, width):
    """v rounded to `width` significant bits, as a double."""
    sign, man, e, bc = v._mpf_
    shift = bc - width
    kept = (man + (1 << (shift - 1))) >> shift if shift > 0 else man
    return float(mpf((-1) ** sign * kept) * mpf(2) ** (e + max(shift, 0)))


def double_double(v):
    high = rounded(v)[0]
    return high, rounded(v - mpf(high))[0]


def hex_double(x):
    return float.hex(x)


def constants():
    mp.prec = 1400
    half_pi = pi / 2
    parts = []
    rest = half_pi
    for width in (33, 33, 33, 53):
        part = split(rest, width)
        parts.append(part)
        rest -= mpf(part)
    ln2 = log(2)
    ln2_high = split(ln2, 40)
    ln2_by_32_high = split(ln2 / 32, 36)
    two_over_pi = 2 / pi
    words = []
    fraction = two_over_pi
    for _ in range(37):
        fraction *= 2 ** 32
        word = int(floor(fraction))
        words.append(word)
        fraction -= word
    out = []
    w = out.append
    w("// Constants of the portable elementary functions (engine/portable_math.cpp, engine/portable_trig.cpp),")
    w("// written by tools/portable_math_values.py --constants from mpmath at 1400 bits; do not edit.")
    w("#pragma once")
    w("")
    w("#include <cstdint>")
    w("")
    w("// pi/2 in four parts: three of 33 significant bits, so that k times each is exact for |k| < 2^20,")
    w("// and the next 53 bits.")
    w("constexpr double HalfPiParts[4] = {%s};" % ", ".join(hex_double(p) for p in parts))
    w("// pi/2 and pi to twice the precision of a double: high + low.")
    w("constexpr double HalfPiHigh = %s;" % hex_double(double_double(half_pi)[0]))
    w("constexpr double HalfPiLow = %s;" % hex_double(double_double(half_pi)[1]))
    w("constexpr double PiHigh = %s;" % hex_double(double_double(pi)[0]))
    w("constexpr double PiLow = %s;" % hex_double(double_double(pi)[1]))
    w("// 2/pi in binary, 32 bits a word from the point: 2/pi = sum of TwoOverPiBits[j] 2^(-32 (j + 1)).")
    w("constexpr std::uint32_t TwoOverPiBits[%d] = {" % len(words))
    for i in range(0, len(words), 8):
        w("    " + ", ".join("0x%08x" % word for word in words[i:i + 8]) + ",")
    w("};")
    w("// ln 2 as a head of 40 significant bits (k times it is exact for |k| < 2^13) and the rest.")
    w("constexpr double Ln2High = %s;" % hex_double(ln2_high))
    w("constexpr double Ln2Low = %s;" % hex_double(float(ln2 - ln2_high)))
    w("// ln 2 / 32 as a head of 36 significant bits (n times it is exact for |n| < 2^17) and the rest.")
    w("constexpr double Ln2By32High = %s;" % hex_double(ln2_by_32_high))
    w("constexpr double Ln2By32Low = %s;" % hex_double(float(ln2 / 32 - ln2_by_32_high)))
    w("constexpr double InverseLn2By32 = %s;  // 32 / ln 2" % hex_double(float(32 / ln2)))
    w("// 2^(j/32) for j = 0 .. 31 as high + low.")
    w("constexpr double ExpTable[32][2] = {")
    for j in range(32):
        high, low = double_double(mpf(2) ** (mpf(j) / 32))
        w("    {%s, %s}," % (hex_double(high), hex_double(low)))
    w("};")
    w("// ln(i/128) for i = LogTableFirst .. LogTableFirst + 90 (i/128 from sqrt(1/2) to sqrt(2)) as high + low.")
    w("constexpr int LogTableFirst = 91;")
    w("constexpr double LogTable[91][2] = {")
    for i in range(91, 182):
        high, low = double_double(log(mpf(i) / 128))
        w("    {%s, %s}," % (hex_double(high), hex_double(low)))
    w("};")
    w("// The arctangent's segments j = 1 .. 15 of [0, 2 tan(15 pi/32)]: each up to `upper` (the first from")
    w("// tan(pi/32) / 2, the last up to twice its centre, so that a - centre is exact in each), its centre")
    w("// the double nearest tan(j pi/32) and the centre's arctangent as high + low.")
    w("struct AtanSegment {")
    w("  double upper, centre, atanHigh, atanLow;")
    w("};")
    w("constexpr AtanSegment AtanSegments[15] = {")
    centres = [float(mp.tan(j * pi / 32)) for j in range(16)]
    for j in range(1, 16):
        upper = 2 * centres[15] if j == 15 else float(mp.tan((j + mpf(1) / 2) * pi / 32))
        high, low = double_double(atan(mpf(centres[j])))
        w("    {%s, %s, %s, %s}," % (hex_double(upper), hex_double(centres[j]), hex_double(high), hex_double(low)))
    w("};")
    w("// sin(j/32) and cos(j/32) for j = 0 .. 25 (j/32 up to pi/4) as high + low each.")
    w("constexpr double SinCosTable[26][4] = {")
    for j in range(26):
        sh, sl = double_double(sin(mpf(j) / 32))
        ch, cl = double_double(cos(mpf(j) / 32))
        w("    {%s, %s, %s, %s}," % (hex_double(sh), hex_double(sl), hex_double(ch), hex_double(cl)))
    w("};")
    w("constexpr double AtanFirstUpper = %s;  // tan(pi/32) / 2, the end of the segment about 0" %
      hex_double(centres[1] / 2))
    print("\n".join(out))


if __name__ == "__main__":
    if sys.argv[1:] == ["--constants"]:
        constants()
    elif sys.argv[1:]:
        sys.exit("usage: portable_math_values.py [--constants]")
    else:
        table()
