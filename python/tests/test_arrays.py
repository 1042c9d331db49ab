"""Arrays: broadcast, one calculation an element, the columns of turnwise-calc --csv for the same
rows cell for cell, and each row what the single call gives; the first element refused named with
turnwise-calc's message; the GIL released while the engine computes."""

import math
import pathlib
import threading
import time

import numpy as np
import pytest

import turnwise
from conftest import SOURCE, calc_csv, cell_same

RNG = np.random.default_rng(20261230)
ROWS = 60


def seeded(command):
    L = np.round(RNG.uniform(0, 100, ROWS), 2)
    L[::7] = 0
    D = np.round(RNG.uniform(1, 50, ROWS), 2)
    d = np.round(RNG.uniform(0.05, 2, ROWS), 3)
    last = RNG.integers(0, 120, ROWS) if command == "inductance" else np.round(10 ** RNG.uniform(-2, 3, ROWS), 3)
    return L, D, d, last


def text(x):
    return str(int(x)) if isinstance(x, (int, np.integer)) else repr(float(x))


@pytest.mark.parametrize("command", ["inductance", "windings"])
@pytest.mark.parametrize("options", [{}, {"freq": "7.1M"}, {"freq": "455k", "former": "2.3"}], ids=str)
def test_columns_are_the_csv_cells(command, options):
    values = seeded(command)
    got = getattr(turnwise, command)(*values, **options)
    args = [f"--{k}={v}" for k, v in options.items()]
    rows = calc_csv(args, command, [[text(v[i]) for v in values] for i in range(ROWS)])
    assert set(got) == set(rows[0]) - {"row", "error"}
    for name, column in got.items():
        assert column.shape == (ROWS,)
        for i in range(ROWS):
            cell_same(rows[i][name], column[i].item() if column.dtype != object else column[i], f"{name}[{i}]")


def test_each_row_is_the_single_call():
    values = seeded("windings")
    got = turnwise.windings(*values, freq="14.2M")
    for i in range(0, ROWS, 5):
        single = turnwise.windings(*(v[i] for v in values), freq="14.2M")
        first = single["lines"][0]
        assert got["first_text"][i] == first["text"]
        assert got["first_henry"][i] == first["henry"]
        rf = first["rf"]
        expected = rf["self_resonance_hz"] if rf else math.nan
        assert got["first_self_resonance_hz"][i] == expected or (math.isnan(expected) and math.isnan(got["first_self_resonance_hz"][i]))


def test_broadcast_shapes_and_parts():
    L = np.linspace(10, 40, 4)[:, None]
    W = np.array([5, 10, 20])
    got = turnwise.inductance(L, 10, 0.5, W, reference=False, rf=False)
    assert got["henry"].shape == (4, 3)
    assert got["henry"][2, 1] == turnwise.inductance(L[2, 0], 10, 0.5, 10)["lines"][0]["henry"]
    assert "reference_dc_henry" not in got and "wire_length_m" not in got
    partial = turnwise.inductance([20, 30], 10, 0.5, 20, reference=False, freq="7.1M")
    full = turnwise.inductance([20, 30], 10, 0.5, 20, freq="7.1M")
    assert "apparent_henry" not in partial and "basis_dc_henry" not in partial
    for name, column in partial.items():
        np.testing.assert_array_equal(column, full[name], err_msg=name)
    one = turnwise.inductance([20], 10, 0.5, 20)
    assert one["henry"].shape == (1,)
    # Threads give the same columns as one thread.
    many = np.linspace(1, 100, 20000)
    a = turnwise.inductance(many, 10, 0.5, 20, rf=False, reference=False, threads=1)
    b = turnwise.inductance(many, 10, 0.5, 20, rf=False, reference=False, threads=4)
    for name in a:
        np.testing.assert_array_equal(a[name], b[name], err_msg=name)


@pytest.mark.parametrize("values,message", [
    (([20, 20, -0.5], 10, 0.5, 20), 'at index 2: L: "-0.5" is negative'),
    ((20, 10, [0.5, np.nan], 20), 'at index 1: d: "nan" is not a finite number'),
    ((20, 10, 0.5, [20, 20.5]), 'at index 1: W: the windings "20.5" are not a whole number from 0 to 2147483647'),
    ((20, 10, 0.5, [1, 2**31]), 'at index 1: W: the windings "2147483648" are not a whole number'),
    (([[20, 2e9]], 10, 0.5, 0), "at index (0, 1): L / d = 4000000000: the close-wound count is above 2147483647"),
])
def test_first_refused_element_named(values, message):
    with pytest.raises(ValueError) as refusal:
        turnwise.inductance(*values)
    assert str(refusal.value).startswith(message)
    with pytest.raises(TypeError, match="an array of numbers"):
        turnwise.inductance(["20", "30"], 10, 0.5, 20)


def test_helix_table_through_the_package():
    """The reference's independent table (tools/helix_table.py, mpmath) as one array call and row by row."""
    table = np.genfromtxt(SOURCE / "tests" / "reference" / "helix_table.csv", delimiter=",", names=True)
    got = turnwise.inductance(table["L_mm"], table["D_mm"], table["d_mm"], table["W"].astype(int), rf=False)
    # The lines that name the table's coil (the model's own says no coil for some single rings).
    named = (got["windings"] == table["W"]) & ~np.isnan(got["reference_dc_henry"])
    assert named.sum() >= 0.9 * len(table)
    assert np.all(np.abs(got["reference_dc_henry"][named] / table["dc_henry"][named] - 1) < 2e-6)
    assert np.all(np.abs(got["reference_rf_henry"][named] / table["rf_henry"][named] - 1) < 2e-6)
    for i in np.flatnonzero(named)[::16]:
        line = turnwise.inductance(table["L_mm"][i], table["D_mm"][i], table["d_mm"][i], int(table["W"][i]))["lines"][0]
        assert line["reference_dc_henry"] == got["reference_dc_henry"][i]


def test_the_gil_is_released_while_computing():
    counted = 0
    worker = threading.Thread(target=lambda: turnwise.windings(np.linspace(20, 200, 4000), 20, 1, 10, threads=1))
    worker.start()
    while worker.is_alive():
        counted += 1
        time.sleep(0.001)
    worker.join()
    assert counted >= 20  # with the GIL held the loop would wait for the whole computation
