"""Writes docs/python.md and its plot docs/python_band_scan.png: the page's examples are run here
with the package as installed or built (PYTHONPATH), and what they print goes onto the page, so the
page shows what the package gives now. With --check it writes nothing and fails when docs/python.md
is not what it would write (the engine, the answer's fields or the pages it links to changed):
tools/python-docs.sh remakes it.

    python3 make_docs.py SOURCE_DIR [--check]
"""

import contextlib
import hashlib
import io
import json
import os
import pathlib
import re
import sys

import numpy as np

# The package as built or installed, not its sources beside this script.
sys.path = [p for p in sys.path if os.path.abspath(p or ".") != os.path.dirname(os.path.abspath(__file__))]
import turnwise  # noqa: E402

FIRST = '''import turnwise

answer = turnwise.inductance(20, 10, 0.5, 20)   # L D d in mm, W windings
line = answer["lines"][0]
print(line["caption"], line["text"], "red" if line["red"] else "")
print(f'model {line["henry"] * 1e6:.4f} µH, helix {line["reference_dc_henry"] * 1e6:.4f} µH '
      f'± {line["reference_dc_uncertainty_henry"] * 1e12:.0f} pH, model {line["model_error"]:+.2%}')
print(f'self-resonance {line["rf"]["self_resonance_hz"] / 1e6:.1f} MHz')
'''

REFUSED = '''try:
    turnwise.windings(20, 10, 0.5, 1e11)
except ValueError as refusal:
    print(refusal)
'''

ARRAYS = '''import numpy as np

W = np.arange(5, 31, 5)                       # 5 to 30 windings on the same former
coils = turnwise.inductance(25, 20, 1, W, freq="14.2M")
for w, text, q, resonance in zip(W, coils["text"], coils["q"], coils["self_resonance_hz"]):
    print(f"{w:3d} windings  {text:>8}  Q at 14.2 MHz {q:4.0f}, self-resonance {resonance / 1e6:5.1f} MHz")
'''

SCAN = '''frequencies = np.linspace(1e6, 30e6, 59)      # the HF bands, every 0.5 MHz
q, own, apparent = [], [], []
for f in frequencies:
    at = turnwise.inductance(25, 20, 1, 20, freq=f)["lines"][0]["rf"]["at_frequency"]
    q.append(at["q"])
    own.append(at["inductance_henry"])
    apparent.append(at["apparent_henry"])
for f, o, a, qf in list(zip(frequencies, own, apparent, q))[::10]:
    print(f"{f / 1e6:5.1f} MHz  own {o * 1e6:.3f} µH, at the terminals {a * 1e6:.3f} µH, Q {qf:4.0f}")
'''

PLOT = '''import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt

fig, ax = plt.subplots(figsize=(9, 5.4), dpi=100)
ax.plot(frequencies / 1e6, q, label="Q")
ax.set_xlabel("frequency (MHz)")
ax.set_ylabel("Q")
ax.set_title("20 windings of 1 mm wire on a 20 mm former, 25 mm long")
ax.grid(True)
inductance = ax.twinx()
inductance.plot(frequencies / 1e6, np.array(apparent) * 1e6, color="tab:orange", label="inductance at the terminals")
inductance.plot(frequencies / 1e6, np.array(own) * 1e6, color="tab:green", label="the coil's own inductance")
inductance.set_ylabel("µH")
fig.legend(loc="lower right", bbox_to_anchor=(0.88, 0.14))
fig.savefig("docs/python_band_scan.png", metadata={"Software": None})
'''

# What backs each figure: a statement and the pages, by the answer's object, then by field. A field
# without its own takes its object's.
RF = "docs/rf.md"
ACCURACY_BY_PART = {
    "input": ("The values as given, in mm and µH.", []),
    "line": ("The screen's own result, the same model and texts as the program's screens.", []),
    "rf": ("The coil at radio frequencies, on the DC and RF inductance of the helix.",
           [(RF, "where-each-figure-cannot-be-trusted")]),
    "tune": ("The coil's network with the capacitor across.",
             [(RF, "the-coil-at-its-terminals-the-network-near-the-resonance-and-the-1--and-5--frequencies")]),
    "resonate": ("The coil's network with the capacitor across.",
                 [(RF, "the-coil-at-its-terminals-the-network-near-the-resonance-and-the-1--and-5--frequencies")]),
    "at_frequency": ("The coil at the frequency asked for, below its self-resonance.",
                     [(RF, "the-coil-at-its-terminals-the-network-near-the-resonance-and-the-1--and-5--frequencies"),
                      (RF, "where-each-figure-cannot-be-trusted")]),
}
ACCURACY = {
    "henry": ("The model: {readme}", [("docs/accuracy.md", "in-short")]),
    "text": ("The model's inductance as the screen shows it, three significant digits.", []),
    "reference_dc_henry": ("The helix the coil is, at DC: tested against an independent mpmath table to "
                           "2e-6, rings, straight wires and Nagaoka's and Grover's tables; its stated "
                           "uncertainty is the bound.", [("docs/accuracy.md", "how-far-to-trust-turnwises-inductance")]),
    "reference_dc_uncertainty_henry": ("The bound on the DC reference's error (numerics and the terms left out).",
                                       [("docs/accuracy.md", "how-far-to-trust-turnwises-inductance")]),
    "reference_rf_henry": ("The helix with the current on the wire's surface; the neighbouring turns' "
                           "proximity effect left out.", [("docs/accuracy.md", "at-radio-frequencies")]),
    "model_error": ("The model against the DC reference.", [("docs/accuracy.md", "in-short")]),
    "wire_length_m": ("Geometry of the helix; leads left out.", [(RF, "wire-resistance-and-mass")]),
    "dc_resistance_ohm": ("Annealed copper at 20 °C (IEC 60028).", [(RF, "wire-resistance-and-mass")]),
    "copper_mass_kg": ("Copper of 8.89 g/cm³.", [(RF, "wire-resistance-and-mass")]),
    "self_resonance_hz": ("A table of full-wave NEC2 solutions, held to measured coils; its bound is "
                          "self_resonance_uncertainty.", [(RF, "self-resonance-free-and-with-one-end-grounded-against-nec2"),
                                                          (RF, "self-resonance-against-measured-coils")]),
    "self_resonance_grounded_hz": ("The same with one end on a ground plane.",
                                   [(RF, "self-resonance-free-and-with-one-end-grounded-against-nec2")]),
    "self_capacitance_farad": ("The capacitance that resonates the coil's own inductance at its self-resonance.",
                               [(RF, "knights-self-capacitance-against-medhursts-measurements-the-formers-effect")]),
    "skin_depth_mm": ("Copper at 20 °C.", [(RF, "skin-effect-against-the-exact-bessel-solution")]),
    "series_resistance_ohm": ("Skin and proximity effect.", [(RF, "skin-effect-against-the-exact-bessel-solution"),
                                                              (RF, "q")]),
    "q": ("Q at the terminals.", [(RF, "q")]),
    "q_low": ("The low end of Q's band.", [(RF, "q")]),
    "q_high": ("The high end of Q's band.", [(RF, "q")]),
}


def run(code, scope):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        exec(code, scope)  # the page's own examples
    return out.getvalue()


def block(code, output=None):
    text = "```python\n" + code.rstrip("\n") + "\n```\n"
    if output is not None:
        text += "\nprints\n\n```text\n" + output.rstrip("\n") + "\n```\n"
    return text


def anchor(heading):
    """A heading's fragment as GitHub writes it: lower case, blanks as hyphens, punctuation dropped."""
    return re.sub(r"[^a-z0-9 _-]", "", heading.lower()).replace(" ", "-")


def check_links(source, links):
    """Each page and heading linked exists, else the page is stale too."""
    for page, fragment in links:
        headings = [anchor(h) for h in re.findall(r"^#+ (.*)$", (source / page).read_text(), re.M)]
        if fragment not in headings:
            sys.exit(f"docs/python.md links {page}#{fragment}, which has no such heading: update make_docs.py")


def accuracy_table(source, readme):
    schema = json.loads(turnwise._turnwise.schema())
    rows = ["| field | what it is | how far it holds |", "|---|---|---|"]
    for field in schema["fields"]:
        if field["part"] == "answer":
            continue
        statement, links = ACCURACY.get(field["name"], ACCURACY_BY_PART[field["part"]])
        check_links(source, links)
        where = "".join(f" [{page.split('/')[-1]}]({page.split('/')[-1]}#{fragment})" for page, fragment in links)
        name = field["name"] if field["part"] in ("input", "line") else f"{field['part']}.{field['name']}"
        rests = " (rests on the reference: left out with `reference=False`)" if field["on_reference"] else ""
        rows.append(f"| `{name}` | {field['about']}{rests} | {statement.format(readme=readme)}{where} |")
    return "\n".join(rows) + "\n"


def page(source):
    readme = re.search(r"<!-- accuracy: made by tools/accuracy.sh -->\n(.*?) \[docs/accuracy.md\]",
                       (source / "README.md").read_text(), re.S).group(1).strip()
    scope = {}
    first = run(FIRST, scope)
    refused = run(REFUSED, scope)
    arrays = run(ARRAYS, scope)
    scan = run(SCAN, scope)
    data = np.array([scope["frequencies"], scope["q"], scope["own"], scope["apparent"]], dtype=float)
    digest = hashlib.sha256(data.tobytes()).hexdigest()[:16]
    schema = json.loads(turnwise._turnwise.schema())
    rf_parts = {p["name"] for p in schema["parts"] if p["rf"]}
    kept = ", ".join(f"`{f['part']}.{f['name']}`" for f in schema["fields"]
                     if f["part"] in rf_parts and not f["on_reference"])
    text = f"""# Turnwise from Python

The package `turnwise` gives the calculations of `turnwise-calc` from the same C++ engine: the
inductance of a coil from its dimensions, the windings for an inductance, the helix reference
beside each and the coil's RF figures. A single call returns what `turnwise-calc --json` prints
for the same arguments (the same keys, the same numbers to the last bit); arrays of values return
NumPy columns named like the columns of `turnwise-calc --csv`. This page is made by
`tools/python-docs.sh`, which runs its examples; a test fails when it is stale.

## Install

From the Debian package, made with the program's (`tools/package.sh`):

```sh
sudo apt-get install ./build/package/python3-turnwise_1.0_amd64.deb
```

or as a wheel, built from the source tree with Debian's `python3-build` and installed into a
virtual environment (`tools/python-check.sh` does both and runs the tests there):

```sh
/usr/bin/python3 -m build --wheel --no-isolation --outdir build/python-wheel python
/usr/bin/python3 -m venv --system-site-packages env        # Debian's NumPy
env/bin/pip install --no-index build/python-wheel/turnwise-1.0-*.whl
```

## A first calculation

{block(FIRST, first)}
The keywords are turnwise-calc's options without their dashes (`freq`, `former`, `inch`, `awg`:
`help(turnwise.inductance)` lists them with their texts); values may be numbers or the texts
turnwise-calc takes. What turnwise-calc refuses raises `ValueError` with its message:

{block(REFUSED, refused)}
`reference=False` leaves out the helix reference and every RF figure that rests on its inductance
(those marked "rests on the reference" in the table below); the RF figures that do not rest on it
stay, the same bits as with the reference: {kept}. `rf=False` leaves out the RF figures. Both are
for speed: the reference is a numerical integral along the helix, some 1 to 200 µs a coil.

## Many coils at once

Arrays (or sequences) are broadcast against each other; each element is one calculation, one row of
`turnwise-calc --csv`. Numbers and counts come as float64 (NaN where the CSV's cell is empty),
texts and yes/no as object arrays (None where empty). The engine runs with the GIL released, on
all cores for large arrays (`threads=1` for one).

{block(ARRAYS, arrays)}
## A scan across the HF bands

Q, the coil's own inductance and the inductance a meter reads across it, for one coil from 1 to
30 MHz:

{block(SCAN, scan)}
The plot, made with Debian's matplotlib from the same arrays:

{block(PLOT)}
![Q and inductance of the coil from 1 to 30 MHz](python_band_scan.png)

<!-- plot data {digest}: tools/python-docs.sh remakes the plot when this changes -->

## How far each figure holds

Each field of the answer, with what backs it. The model's inductance and texts are the program's
own; everything else is held to independent computations and published measurements on the pages
linked.

{accuracy_table(source, readme)}"""
    return text, scope


def main(source, check):
    text, scope = page(source)
    target = source / "docs" / "python.md"
    if check:
        if not target.exists() or target.read_text() != text:
            sys.exit("docs/python.md is stale: run tools/python-docs.sh")
        return
    target.write_text(text)
    cwd = os.getcwd()
    os.chdir(source)
    try:
        run(PLOT, scope)
    finally:
        os.chdir(cwd)


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), "--check" in sys.argv[2:])
