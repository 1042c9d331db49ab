"""Times the Python package (bench: prints figures, checks nothing): 10^6 coils of the model alone,
10^6 with the RF figures (no reference), 10^4 with everything, on one thread and on all, and single
calls; beside bench_calc's time per coil in the engine for the same coils, the difference is what the
package adds. Run with the package built or installed, e.g.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/python_bench.py
"""

import os
import time

import numpy as np

import turnwise

STEPS = [0.6180339887498949, 0.7548776662466927, 0.5698402909980532, 0.4655712318767680]


def coils(n):
    """bench_calc.cpp's coils: fractions of i times four irrational steps."""
    i = np.arange(n, dtype=np.float64)
    u = [np.fmod(i * s, 1.0) for s in STEPS]
    return 10 + 90 * u[0], 5 + 45 * u[1], 0.2 + 1.8 * u[2], 1 + np.floor(100 * u[3]).astype(np.int64)


def best(function, repeat=3):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    threads = os.cpu_count()
    print(f"turnwise {turnwise.__version__} from {turnwise.__file__}; {threads} hardware threads; best of 3")
    for label, n, keywords in (("model alone", 10**6, dict(reference=False, rf=False)),
                               ("RF figures, no reference", 10**6, dict(reference=False, freq="7.1M")),
                               ("everything (reference and RF)", 10**4, dict(freq="7.1M"))):
        values = coils(n)
        for t in (1, None):
            seconds = best(lambda: turnwise.inductance(*values, threads=t, **keywords))
            print(f"  {n:>7} coils, {label:31s} threads={t or threads:<3} {seconds:7.3f} s  "
                  f"{seconds / n * 1e9:8.0f} ns a coil")
    single = [(20, 10, 0.5, 20, dict(reference=False, rf=False)), (20, 10, 0.5, 20, dict(freq="7.1M"))]
    for *values, keywords in single:
        calls = 2000
        seconds = best(lambda: [turnwise.inductance(*values, **keywords) for _ in range(calls)])
        print(f"  single call inductance{tuple(values)} {keywords}: {seconds / calls * 1e6:.1f} µs")


if __name__ == "__main__":
    main()
