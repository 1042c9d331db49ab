"""Writes the type stub of the package turnwise (turnwise/__init__.pyi) from the answer's schema that
the built module gives: a TypedDict for each object of the answer with its fields, the keywords from
turnwise-calc's options. Run by the build with the built package on PYTHONPATH:

    python3 make_stub.py path/to/__init__.pyi
"""

import json
import os
import sys

# The package as built, not its sources beside this script.
sys.path = [p for p in sys.path if os.path.abspath(p or ".") != os.path.dirname(os.path.abspath(__file__))]
import turnwise  # noqa: E402
from turnwise import _turnwise  # noqa: E402

KIND = {"number": "Optional[float]", "count": "int", "flag": "bool", "text": "Optional[str]"}


def class_name(part):
    """at_frequency -> AtFrequency."""
    return "".join(word.capitalize() for word in part.split("_"))


def main(path):
    schema = json.loads(_turnwise.schema())
    parts = {p["name"]: p for p in schema["parts"]}
    out = ['"""Type hints of turnwise, made from turnwise-calc\'s answer schema by make_stub.py."""',
           "from typing import NotRequired, Optional, TypedDict, Union, overload",
           "import numpy as np", "from numpy.typing import ArrayLike", "",
           "Number = Union[float, int, str]", "Columns = dict[str, np.ndarray]",
           "OPTIONS: dict[str, dict[str, str]]", ""]
    # Innermost first, so that each class is defined before the one that holds it.
    for name in reversed([p["name"] for p in schema["parts"]]):
        part = parts[name]
        out.append(f"class {class_name(name)}(TypedDict):")
        out.append(f'    """{part["about"]}"""')
        for field in schema["fields"]:
            if field["part"] != name:
                continue
            kind = KIND[field["kind"]]
            # Left out: a field of one command only, or resting on a part the keywords leave out.
            optional = field["command"] != "both" or field["on_reference"]
            out.append(f"    {field['name']}: {'NotRequired[' + kind + ']' if optional else kind}")
            out.append(f'    """{field["about"]}"""')
        for child in schema["parts"]:
            if child["parent"] != name:
                continue
            kind = class_name(child["name"])
            kind = f"list[{kind}]" if child["list"] else (f"Optional[{kind}]" if child["nullable"] else kind)
            optional = child["rf"] or child["optional"]  # left out by rf=False, or by an option not given
            out.append(f"    {child['key']}: {'NotRequired[' + kind + ']' if optional else kind}")
        out.append("")
    keywords = []
    for key, option in turnwise.OPTIONS.items():
        keywords.append(f"{key}: bool = False" if not option["value"] else f"{key}: Optional[Number] = None")
    keywords += ["reference: bool = True", "rf: bool = True", "threads: Optional[int] = None"]
    for function, last in (("inductance", "W"), ("windings", "uH")):
        for values, answer in (("Number", "Answer"), ("ArrayLike", "Columns")):
            out.append("@overload")
            out.append(f"def {function}(L: {values}, D: {values}, d: Optional[{values}] = None, "
                       f"{last}: Optional[{values}] = None, *, {', '.join(keywords)}) -> {answer}: ...")
    out.append("def help_text() -> str: ...")
    with open(path, "w", encoding="utf-8") as stub:
        stub.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
