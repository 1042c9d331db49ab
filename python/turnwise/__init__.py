"""Turnwise's coil calculations: what ``turnwise-calc`` computes, from the same engine.

``inductance(L, D, d, W)`` and ``windings(L, D, d, uH)`` return what ``turnwise-calc --json``
prints for the same arguments (the same keys, the same numbers to the last bit) as dicts, or,
given arrays, a dict of NumPy columns named like the columns of ``turnwise-calc --csv``.
The keywords are turnwise-calc's options (see ``help(turnwise.inductance)``); a value or an
option that turnwise-calc refuses raises ValueError with turnwise-calc's message.
"""

import inspect
import json
import numbers

import numpy as np

from . import _turnwise

__all__ = ["inductance", "windings", "OPTIONS", "help_text"]
__version__ = "1.0"

_SCHEMA = json.loads(_turnwise.schema())
# turnwise-calc's options as keywords: all but those that choose the output's format.
OPTIONS = {o["name"][2:].replace("-", "_"): o for o in _SCHEMA["options"] if o["group"] != "format"}
_PACKAGE_KEYWORDS = {
    "reference": "False leaves out the reference (reference_* and model_error) and every RF figure "
                 "that rests on its inductance, for speed; the other RF figures stay, the same bits",
    "rf": "False leaves out the RF figures (the objects rf and at_frequency, the CSV's RF columns), for speed",
    "threads": "arrays only: threads to compute on (None: as many as the machine runs at once)",
}


def help_text():
    """What ``turnwise-calc --help`` prints."""
    return _turnwise.help()


def _text(name, value, count=False):
    """A value as the text turnwise-calc is given: a str as it is, a number as its shortest text."""
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name}: a number or a text wanted, not {type(value).__name__}")
    if isinstance(value, numbers.Integral):
        return str(int(value))
    value = float(value)
    if count and value.is_integer():
        return str(int(value))
    return repr(value)


def _option_arguments(options):
    """The keywords as turnwise-calc's option arguments, e.g. freq=7.1e6 -> --freq=7100000.0."""
    args = []
    for key, value in options.items():
        option = OPTIONS.get(key)
        if option is None:
            raise TypeError(f"unknown keyword {key!r}; turnwise-calc's options: {', '.join(OPTIONS)}")
        if value is None or value is False:
            continue
        if not option["value"]:
            if value is not True:
                raise TypeError(f"{key}: True or False wanted, not {value!r}")
            args.append(option["name"])
        else:
            args.append(option["name"] + "=" + _text(key, value))
    return args


def _values(command, L, D, d, last, awg):
    if awg is not None and awg is not False:
        if d is not None:
            raise ValueError("d: the wire gauge (awg) gives d; leave d out (None)")
        values = [L, D, last]
    else:
        if d is None:
            raise TypeError("d: the wire diameter is wanted (or the keyword awg)")
        values = [L, D, d, last]
    if last is None:
        raise TypeError("W: the windings are wanted" if command == "inductance" else "uH: the inductance is wanted")
    return values


def _calculate(command, L, D, d, last, reference, rf, threads, options):
    names = ["L", "D", "d", "W" if command == "inductance" else "uH"]
    values = _values(command, L, D, d, last, options.get("awg"))
    if options.get("awg") not in (None, False):
        names.remove("d")
    option_args = _option_arguments(options)
    if all(np.ndim(v) == 0 for v in values):
        counts = [command == "inductance" and n == "W" for n in names]
        texts = [_text(n, v.item() if isinstance(v, np.ndarray) else v, c) for n, v, c in zip(names, values, counts)]
        return _turnwise.calculation(command, option_args, texts, bool(reference), bool(rf))
    arrays = [np.asarray(v) for v in values]
    for name, array in zip(names, arrays):
        if array.dtype.kind not in "iuf":
            raise TypeError(f"{name}: an array of numbers wanted, not of {array.dtype}")
    shape = np.broadcast_shapes(*(a.shape for a in arrays))
    # One value stands for every row; the others are laid out row by row.
    columns = [np.ascontiguousarray(a if a.size == 1 else np.broadcast_to(a, shape), dtype=np.float64).ravel()
               for a in arrays]
    if threads is not None and (not isinstance(threads, numbers.Integral) or threads < 1):
        raise ValueError("threads: a whole number of 1 or more, or None")
    result = _turnwise.columns(command, option_args, columns, bool(reference), bool(rf), int(threads or 0))
    if isinstance(result, int):
        index = np.unravel_index(result, shape)
        row = [np.broadcast_to(a, shape)[index].item() for a in arrays]
        where = index[0] if len(index) == 1 else index
        try:
            _calculate(command, *_row(command, row, options), reference, rf, threads, options)
        except ValueError as refusal:
            raise ValueError(f"at index {where}: {refusal}") from None
        raise RuntimeError(f"at index {where}: refused as a number but not as its text")  # never
    return {name: column.reshape(shape) for name, column in result.items()}


def _row(command, row, options):
    """L, D, d, W or uH of one row of values (d None under awg)."""
    if options.get("awg") not in (None, False):
        return row[0], row[1], None, row[2]
    return tuple(row)


_DOC = """{summary}

Values in mm (inches with inch=True) and {last_doc}; numbers or their texts as turnwise-calc takes
them. All scalars: the answer as a dict, what ``json.loads`` reads from ``turnwise-calc --json``
with the same arguments (the same keys, the same numbers; None where it prints null).
Any of them an array or a sequence: they are broadcast against each other and each element is one
calculation, a row of ``turnwise-calc --csv``; the answer is a dict of NumPy arrays of the
broadcast shape, named like the CSV's columns without its row and error: numbers and counts as
float64 (NaN where the CSV's cell is empty), texts and yes/no as objects (None where empty). An
element turnwise-calc refuses raises ValueError naming its index.

Keywords, turnwise-calc's options (None or False: not given):
{options}
and of this package:
{package}
Refused values and options raise ValueError with turnwise-calc's message.
"""


def _options_doc():
    lines = []
    for key, option in OPTIONS.items():
        lines.append(f"  {key}: {option['usage']} -- {option['help']}")
    return "\n".join(lines)


def _signature(last):
    P = inspect.Parameter
    params = [P("L", P.POSITIONAL_OR_KEYWORD), P("D", P.POSITIONAL_OR_KEYWORD),
              P("d", P.POSITIONAL_OR_KEYWORD, default=None), P(last, P.POSITIONAL_OR_KEYWORD, default=None)]
    for key, option in OPTIONS.items():
        params.append(P(key, P.KEYWORD_ONLY, default=False if not option["value"] else None))
    params += [P("reference", P.KEYWORD_ONLY, default=True), P("rf", P.KEYWORD_ONLY, default=True),
               P("threads", P.KEYWORD_ONLY, default=None)]
    return inspect.Signature(params)


def _document(function, summary, last, last_doc):
    function.__signature__ = _signature(last)
    package = "\n".join(f"  {k}: {v}" for k, v in _PACKAGE_KEYWORDS.items())
    function.__doc__ = _DOC.format(summary=summary, last_doc=last_doc, options=_options_doc(), package=package)
    return function


def inductance(L, D, d=None, W=None, *, reference=True, rf=True, threads=None, **options):
    return _calculate("inductance", L, D, d, W, reference, rf, threads, options)


def windings(L, D, d=None, uH=None, *, reference=True, rf=True, threads=None, **options):
    return _calculate("windings", L, D, d, uH, reference, rf, threads, options)


_document(inductance, "Choice A: the inductance of W windings of wire d on a former D over the length L "
          "(turnwise-calc inductance L D d W).", "W", "W the windings (0: close-wound)")
_document(windings, "Choice B: the windings on L for an inductance of uH, the fewest windings and the best "
          "length (turnwise-calc windings L D d uH).", "uH", "uH the inductance wanted in µH")
