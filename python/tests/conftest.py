"""What the package's tests share: turnwise-calc as built (TURNWISE_CALC, else build/release's), the
calls of tests/calc/calls.txt, each as turnwise-calc's arguments and as the package's call."""

import csv
import io
import json
import math
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("TURNWISE_SOURCE", pathlib.Path(__file__).resolve().parents[2]))
CALC = os.environ.get("TURNWISE_CALC", str(SOURCE / "build" / "release" / "calc" / "turnwise-calc"))
CALLS = SOURCE / "tests" / "calc" / "calls.txt"
PREFIX = "turnwise-calc: "


def calc(args, stdin=""):
    """turnwise-calc's exit code, standard output and standard error."""
    done = subprocess.run([CALC, *args], input=stdin.encode(), capture_output=True, check=False)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def calc_json(args):
    status, out, err = calc(["--json", *args])
    return status, (json.loads(out) if status == 0 else None), err


def calc_csv(options, command, rows):
    """turnwise-calc --csv's rows (dicts by column) for rows of values."""
    text = "".join(",".join(str(v) for v in row) + "\n" for row in rows)
    status, out, err = calc(["--csv", *options, command], text)
    assert status == 0, err
    return list(csv.DictReader(io.StringIO(out)))


def read_calls():
    calls = []
    for line in CALLS.read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            calls.append(line.split())
    return calls


def split_call(args):
    """turnwise-calc's arguments as (command, value texts, keywords): --freq 7.1M -> freq="7.1M"."""
    keywords, values, command, i = {}, [], None, 0
    while i < len(args):
        arg = args[i]
        if command is None and arg.startswith("--"):
            key = arg[2:].replace("-", "_")
            if key == "inch":
                keywords[key] = True
            else:
                keywords[key] = args[i + 1]
                i += 1
        elif command is None:
            command = arg
        else:
            values.append(arg)
        i += 1
    return command, values, keywords


def same(a, b, where="answer"):
    """Equal as turnwise-calc's JSON reads: the same keys, numbers of the same bits (20 and 20.0 alike)."""
    if isinstance(a, dict) and isinstance(b, dict):
        assert a.keys() == b.keys(), f"{where}: {sorted(a.keys() ^ b.keys())}"
        for key in a:
            same(a[key], b[key], f"{where}.{key}")
    elif isinstance(a, list) and isinstance(b, list):
        assert len(a) == len(b), where
        for i, (x, y) in enumerate(zip(a, b)):
            same(x, y, f"{where}[{i}]")
    elif isinstance(a, bool) or isinstance(b, bool) or a is None or b is None or isinstance(a, str):
        assert a == b and type(a) is type(b), f"{where}: {a!r} != {b!r}"
    else:
        assert float(a).hex() == float(b).hex(), f"{where}: {a!r} != {b!r}"


def cell_same(cell, value, where):
    """A CSV cell against an array's element: empty is NaN or None."""
    if isinstance(value, float):
        if cell == "":
            assert math.isnan(value), where
        else:
            assert float(cell).hex() == value.hex(), f"{where}: {cell} != {value!r}"
    elif value is None:
        assert cell == "", f"{where}: {cell!r} != None"
    elif isinstance(value, bool):
        assert cell == ("true" if value else "false"), f"{where}: {cell!r} != {value!r}"
    else:
        assert cell == value, f"{where}: {cell!r} != {value!r}"


@pytest.fixture(scope="session")
def calls():
    return read_calls()
