"""The package against turnwise-calc on the calls the calculator's tests use (tests/calc/calls.txt):
every answer the same as turnwise-calc --json prints, with the values as texts or as numbers;
every refusal a ValueError with turnwise-calc's message; the reference and the RF figures left out
as the keywords ask, the rest unchanged."""

import json
import re

import pytest

import turnwise
from conftest import PREFIX, calc_json, read_calls, same, split_call

CALLS = read_calls()
FUNCTION = {"inductance": turnwise.inductance, "windings": turnwise.windings}
SCHEMA = json.loads(turnwise._turnwise.schema())
RF_PARTS = {p["name"] for p in SCHEMA["parts"] if p["rf"]}


def package_call(args, numbers=False, **extra):
    command, values, keywords = split_call(args)
    if "awg" in keywords:
        values.insert(2, None)
    if numbers:  # the texts that are plain numbers as numbers; a decimal comma stays a text
        values = [v if v is None or not re.fullmatch(r"[0-9.e+-]+", v) else (int(v) if v.isdigit() else float(v))
                  for v in values]
    return FUNCTION[command](*values, **keywords, **extra)


def fits_signature(args):
    command, values, keywords = split_call(args)
    return command in FUNCTION and len(values) == (3 if "awg" in keywords else 4)


@pytest.mark.parametrize("args", CALLS, ids=" ".join)
def test_the_same_answer_or_refusal(args):
    status, answer, err = calc_json(args)
    if status == 0:
        same(package_call(args), answer)
        same(package_call(args, numbers=True), answer)
    elif fits_signature(args):
        with pytest.raises(ValueError) as refusal:
            package_call(args)
        assert str(refusal.value) == err.removeprefix(PREFIX).rstrip("\n")
    else:  # a value missing or too many: the signature's to refuse
        with pytest.raises((TypeError, ValueError)):
            package_call(args)


def left_out(reference, rf):
    """The keys a call with these keywords leaves out, by object."""
    out = {}
    for f in SCHEMA["fields"]:
        rf_part = f["part"] in RF_PARTS
        if (f["on_reference"] and not reference) or (rf_part and not rf):
            out.setdefault(f["part"], set()).add(f["name"])
    if not rf:
        out.setdefault("line", set()).add("rf")
    return out


def expect_subset(full, part, left, where):
    """part is full without the keys left out; nothing else changed."""
    assert set(part) == set(full) - left.get(where, set()), where
    for key, value in part.items():
        child = {p["key"]: p["name"] for p in SCHEMA["parts"] if p["key"]}.get(key)
        if isinstance(value, dict):
            expect_subset(full[key], value, left, child)
        elif isinstance(value, list):
            for a, b in zip(full[key], value):
                expect_subset(a, b, left, child)
        else:
            same(value, full[key], f"{where}.{key}")


@pytest.mark.parametrize("reference,rf", [(False, True), (True, False), (False, False)])
def test_reference_and_rf_left_out(reference, rf):
    for args in CALLS:
        status, answer, _ = calc_json(args)
        if status != 0:
            continue
        expect_subset(answer, package_call(args, reference=reference, rf=rf), left_out(reference, rf), "answer")


def test_refusals_of_the_keywords():
    with pytest.raises(TypeError, match="unknown keyword 'metric'"):
        turnwise.inductance(20, 10, 0.5, 20, metric=True)
    with pytest.raises(TypeError, match="inch: True or False"):
        turnwise.inductance(20, 10, 0.5, 20, inch="yes")
    with pytest.raises(ValueError, match="d: the wire gauge"):
        turnwise.inductance(20, 10, 0.5, 20, awg=24)
    with pytest.raises(TypeError, match="W: a number or a text"):
        turnwise.inductance(20, 10, 0.5, True)
    with pytest.raises(ValueError, match=r'^--freq: the frequency "0.0"'):
        turnwise.inductance(20, 10, 0.5, 20, freq=0.0)
    # A text is given as it is: no option or value can be slipped in through it.
    with pytest.raises(ValueError, match=r'^L: "--csv" is not a decimal number'):
        turnwise.inductance("--csv", 10, 0.5, 20)
    with pytest.raises(ValueError, match="^--freq: "):
        turnwise.inductance(20, 10, 0.5, 20, freq="7.1M --json")
