#!/usr/bin/env bash
# Remakes docs/rf.md and its plots: turnwise-calc's figures of the coil at its frequency against
# NEC2 (tests/reference/self_resonance_nec*.csv, made by tools/nec_resonance.py), against published
# measurements (Medhurst's self-capacitance table, Pettit's stretched coil, ring-down measurements of
# grounded coils) and against the exact skin-effect solution (mpmath values in
# tests/rf/rf_bessel_values.csv, made by tools/rf_reference_values.py). Installs gnuplot-nox when it is
# missing (tools/install-deps.sh --plots), builds turnwise-rf-study in build/release and runs it;
# nothing is random.
#
#   tools/rf.sh          from the NEC2 tables as committed
#   tools/rf.sh --nec    first runs NEC2 again (Debian's nec2c, four processes, about half an hour):
#                        the table, the held-out coils, the convergence study and the named coils,
#                        and remakes engine/self_resonance_table.h from the table
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --plots
if [ "${1:-}" = "--nec" ]; then
  tools/install-deps.sh --nec
  for set in grid held-out convergence named; do
    name=$set
    case $set in grid) name="" ;; held-out) name=_held_out ;; convergence) name=_convergence ;; named) name=_coils ;; esac
    /usr/bin/python3 tools/nec_resonance.py "$set" "tests/reference/self_resonance_nec$name.csv"
  done
  /usr/bin/python3 tools/self_resonance_table.py tests/reference/self_resonance_nec.csv >engine/self_resonance_table.h
elif [ $# -gt 0 ]; then
  echo "usage: tools/rf.sh [--nec]" >&2
  exit 2
fi

cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target turnwise-rf-study >/dev/null
work=build/rf
mkdir -p "$work"
build/release/tools/turnwise-rf-study "$work" tests/rf/rf_bessel_values.csv tests/reference

gnuplot <<GNUPLOT
set terminal pngcairo size 900,540 font "DejaVu Sans,11"
set datafile commentschars "#"
set grid
set key top left

set output "docs/rf_capacitance.png"
set logscale xy
set xlabel "winding length / diameter"
set ylabel "self-capacitance (pF per cm of diameter)"
plot "$work/capacitance.dat" using 1:2 with points pt 7 ps 1.2 title "Medhurst 1947, measured (polystyrene rods)", \
     "" using 1:3 with lines lw 2 title "Turnwise, former er 2.55", \
     "" using 1:4 with lines lw 1 dt 2 title "Turnwise, free coil"

set output "docs/rf_resonance.png"
set logscale x
unset logscale y
set xlabel "winding length / diameter (one coil stretched)"
set ylabel "first self-resonance (MHz)"
set yrange [0:*]
plot "$work/resonance_curve.dat" using 1:2 with lines lw 2 title "Turnwise (free coil)", \
     "" using 1:3 with lines lw 1 dt 2 title "lumped L C (not used)", \
     "$work/resonance.dat" using 1:2 with points pt 7 ps 1.5 title "Pettit (KK4VB), measured"

set output "docs/rf_nec.png"
set logscale xy
set yrange [*:*]
set xlabel "first self-resonance by NEC2 (MHz), coils the table was not made from"
set ylabel "first self-resonance (MHz)"
set key top left
plot "$work/nec_held_out.dat" using (\$1 == 0 ? \$2 : 1/0):3 with points pt 7 ps 1.2 title "Turnwise, free", \
     "" using (\$1 == 1 ? \$2 : 1/0):3 with points pt 5 ps 1.2 title "Turnwise, one end grounded", \
     "" using 2:4 with points pt 6 ps 1 title "the sheath helix alone (the former model)", \
     x with lines dt 2 title "equal"

set output "docs/rf_skin.png"
set logscale xy
set yrange [*:*]
set xlabel "q = sqrt(2) wire radius / skin depth"
set ylabel "relative difference from mpmath"
set format y "%.0e"
plot "$work/skin.dat" using 1:(\$4 > 0 ? \$4 : 1e-17) with linespoints pt 7 title "R / Rdc", \
     "" using 1:(\$7 > 0 ? \$7 : 1e-17) with linespoints pt 6 title "omega Li / Rdc"

set output "docs/rf_q_rule.png"
set logscale xy
set format y "%g"
set xlabel "best Q by the empirical rule 50 D(cm) sqrt(f / MHz)"
set ylabel "best Q, Turnwise"
set key top left
plot "$work/q_best.dat" using 1:2 with points pt 7 ps 1.2 title "Turnwise", \
     x with lines dt 2 title "the rule"

set output "docs/rf_q.png"
set format y "%g"
set logscale x
unset logscale y
set xlabel "frequency (MHz)"
set ylabel "Q"
set key top right
plot "$work/q.dat" using 1:2 with lines lw 2 title "Q at the terminals"
GNUPLOT

{
  cat <<'TEXT'
# The coil at its frequency: how far to trust each figure

For every coil it shows, `turnwise-calc` prints the wire's length along the helix, its DC resistance
and mass, its first self-resonance free and with one end grounded, its self-capacitance and the
frequencies below which the inductance a meter reads across it stays within 1 % and 5 % of its own;
with `--freq F` also its own inductance and resistance there, the apparent inductance, reactance and
resistance at its terminals and Q; `--tune`, `--resonate` and `--spice` use the same network. This page
sets each figure against a full-wave solution (NEC2), published measurements or an exact solution. The
tables, the sentences with the worst and typical differences and the plots are made by one command,
`tools/rf.sh`, from `tools/rf_study.cpp`; the models are in `engine/self_resonance.h`,
`engine/rf_coil.h`, `engine/coil_network.h` and `engine/rf_bessel.h`.

## Wire, resistance and mass

The wire's length is that of the helix's centre line, W turns of pitch p on the centre diameter
D + d, leads left out. Copper is annealed copper at 20 °C as the International Annealed Copper
Standard defines it (IEC 60028): resistivity 1/58 Ω mm²/m (17.24 nΩ m) and density 8.89 g/cm³.
Hard-drawn copper is about 3 % worse; every 10 °C warmer adds about 4 % to the resistance.

## Self-resonance, free and with one end grounded, against NEC2

Model: the sheath helix's resonance (the coil as a helical transmission line, after Ollendorff and
Knight: the axial phase constant β of the helix's wave from (γa)² I0(γa) K0(γa) / (I1(γa) K1(γa)) =
(k a cot ψ)², γ² = β² − k², a the centre radius, k = 2π f / c; half a wave on the winding and a
diameter, β (l + D) = π, for the free coil; a quarter on the winding and a radius, β (2 l + D) = π,
grounded) times a factor from NEC2: ln(f_NEC2 / f_sheath), interpolated linearly in ln(l / D), 1 / W
and ln(p / d) between the nodes of a table of NEC2 solutions (`engine/self_resonance_table.h`, made by
`tools/self_resonance_table.py`). The sheath helix alone, the former model, is shown beside it: it is
right for long coils of many turns and far too low for short ones, a single ring 40 times.

The free coil's first self-resonance is its half-wave resonance, the current greatest in the middle of
the wire and none at its ends: the one at which the impedance between the coil's ends peaks. The
grounded one is the quarter-wave resonance of the coil standing on a ground plane, its foot connected
to it, as a base-grounded loading coil, helical antenna or resonator has it.

NEC2: Debian's `nec2c`, on input decks our own tool writes (`tools/nec_resonance.py`): a `GH` helix of W
turns at pitch p on the centre radius with the wire's radius. Free: no ground, a voltage source on
the middle segment. Grounded: a perfect ground (`GE 1`, `GN 1`), the helix standing on it on a
vertical lead two wire diameters high (the shortest segment NEC2's thin-wire model takes; a helix
started on the plane itself puts its first segment into it), fed on the lead. The first frequency at
which the input reactance crosses zero from below is the resonance: a scan upward that cannot step
over it (a reactance that falls means a pole and so a crossing between the two frequencies), then a
bracket narrowed to 1e-4. A single turn is a one-turn helix of pitch 2 d. The tables are committed
(`tests/reference/self_resonance_nec*.csv`), so the tests need no NEC2; `tools/rf.sh --nec` runs it
again (about half an hour on four cores).

The table: 343 coils of centre diameter 100 mm, winding length / diameter 0.02 to 100 (18 values),
2 to 64 turns, pitch 2, 4, 10 and 30 wire diameters, and four single rings (D / d 25 to 200), each
free and grounded, wherever NEC2's thin-wire model holds (a sixteenth of a turn at least four wire
radii, pitch at least 2 d) and its solution converges within 1024 segments. Nodes NEC2 could not
reach are filled along the turns (linearly in 1 / W), towards endless turns, along the spacing, and
to the close-wound p = d (linearly in ln(p / d) from 2 d and 4 d); each node says whether NEC2
computed it. A coil is backed by NEC2 where it is one NEC2 holds for and its neighbouring nodes were
computed; close-wound coils (p < 2 d, where NEC2's thin-wire model does not hold) rest on the
extrapolation and the measurements below; the rest is extrapolated, and the output says so on the
line.

### NEC2's segmentation

Segments a turn: 32 where nothing asks for more or fewer, as many as make a segment no longer than
twice the pitch (closer turns need shorter segments), never fewer than 16, none shorter than four
wire radii. The same coils at 8, 16, 32 and 64 segments a turn (pitch 4 d):

TEXT
  cat "$work/nec_convergence.md"
  cat <<'TEXT'

Where the pitch is half a segment of 32 or more (l / D 0.35 with 4 turns, 1 and longer), 32 and 64
segments a turn agree within 1.2 %; closer turns converge slowly (l / D 0.1: 4 to 6 %), which is why
the table gives them segments no longer than twice the pitch (64 to 250 a turn) and reaches flat coils
of few turns only.

### The table against NEC2

On its own nodes the interpolation gives NEC2's figures back:

TEXT
  cat "$work/nec_nodes.md"
  cat <<'TEXT'

On 48 coils it was not made from (ratio, turns and spacing drawn log-uniformly over 0.03 to 60, 2 to
40 and 2 to 25 where NEC2 holds and solves them in at most 768 segments, a fixed sequence), each
free and grounded:

TEXT
  cat "$work/nec_held_out.md"
  cat <<'TEXT'

![Self-resonance against NEC2 on the held-out coils](rf_nec.png)

The coils a coil designer tried (the first five), and Pettit's coil below as NEC2 sees it:

TEXT
  cat "$work/nec_coils.md"
  cat <<'TEXT'

The figure Turnwise prints carries ±3 % against NEC2 where NEC2 backs it: the table's worst on the
held-out coils (about 1 %) with NEC2's own segmentation (about 1.5 %).

## Self-resonance against measured coils

Free: Alex Pettit (KK4VB), as reported by D. W. Knight (g3ynh.info, "Solenoid self-resonance
measurements by Alex Pettit, KK4VB"): one 3.561 m length of #13 AWG wire (1.83 mm) wound into about
30 turns of about 38 mm and stretched step by step, the first (parallel) resonance found with a
loosely coupled loop, the coil touched by nothing but its support. Of the series (l / D 1.7 to 40)
only the three coils whose length, ratio and frequency the page states in its text are read here;
the rest are in plots this study could not read to a figure. Reading: the diameter is the length
divided by the stated ratio, taken as the centre diameter; the turns follow from the wire's length;
one column reads the same diameter as the outside one instead. The two shorter coils sat on a
polyethylene rod whose diameter the page does not give: the last columns take it as a former of
permittivity 2.3 filling the winding (`--former 2.3`), which bounds its effect. The lumped column is
1 / (2π √(L C)) with Knight's self-capacitance (below) and the low-frequency inductance, kept only to
show why it is not used: it misses the long coils by a third and more, as their current is far from
uniform along the wire at resonance.

TEXT
  cat "$work/resonance.md"
  cat <<'TEXT'

![Self-resonance of the stretched coil](rf_resonance.png)

Grounded: ring-down measurements of two bare Tesla-coil secondaries (no top load), the base struck by
a spark gap and the modes of the base current fitted (T. Fritz's pinger, P. Nicholson's analysis;
TSSP mailing list, P. Nicholson, "short H/D and stuff", 29 March 2002): diameter, winding height /
diameter, space ratio (wire diameter / pitch), turns and the quarter-wave mode f1/4, the base 3 % of
the height above the ground. Reading: the diameter as the centre diameter. Both coils are
close-wound by the table's measure (pitch below 2 d) and were wound on formers the message does not
describe, which lower the frequency a few per cent.

TEXT
  cat "$work/resonance_grounded.md"
  cat <<'TEXT'

Close-wound coils: the shortest of Pettit's coils (p = 1.1 d) within 1.4 % with its rod, 13 % high
without; the grounded ring-down coils 5 to 6 % high with their formers left out. The figure carries
±10 % for close-wound coils.

## The coil at its terminals: the network, near the resonance, and the 1 % and 5 % frequencies

At its terminals the coil is its own series inductance L and resistance R at the frequency (with the
skin and proximity effect: `CoilOwnAt` in `engine/rf_coil.h`, the one place they are computed) with a
parallel capacitance C = 1 / ((2π f_r)² L(f_r)) across both, the one that resonates the coil's own
inductance at its first self-resonance f_r: the self-capacitance Turnwise prints. The apparent
inductance, the reactance and the resistance at the terminals are that network's, Q its reactance
over its resistance, and `--spice` prints the same network; near the resonance the resistance rises
to the coil's own losses' limit, (ωL)² / R at f_r, not without bound. One capacitance reproduces the
coil's impedance between its ends from low frequencies to its first pole, not its overtones; and it
is not Medhurst's low-frequency self-capacitance (below): for long coils it is smaller, as the lumped
column above shows, so well below resonance the network's rise is smaller than the one Medhurst
measured across his coils (his capacitance resonates the low-frequency inductance far below the
coil's real resonance).

Within the self-resonance's bound below it (3 %, 10 % or 25 % as the figure is backed) Turnwise
gives no inductance, reactance, resistance or Q and says that the coil is too close to its resonance
for a figure; at and above it, likewise. The 1 % and 5 % frequencies are those below which the
apparent inductance stays within 1 % and 5 % of the coil's own at the same frequency, the two figures
`--freq` prints side by side, so that they never contradict each other; the coil's own inductance falls
below its low-frequency value by the skin and proximity effect, which the RF reference and the lines
at `--freq` show apart.

## Knight's self-capacitance against Medhurst's measurements: the former's effect

Model: Medhurst's measurements as refitted by D. W. Knight ("The self-resonance and self-capacitance
of solenoid coils", 2016): C = 4 ε0 l / π · (1 + kc (1 + εr) / 2) / cos²ψ, with
kc = 0.717439 x + 0.933048 x^1.5 + 0.106 x², x = diameter / length, ψ the pitch angle and εr the
relative permittivity of the former inside the winding. Turnwise uses it for one thing: a former
(`--former`) lowers both resonances by the square root of its rise of this capacitance over the free
coil's. That is a model (the dielectric's share of the field), checked only through Medhurst's
coils on polystyrene rods below and the rod of Pettit's coils above. Medhurst (Wireless Engineer 24,
1947) wound his coils on polystyrene rods; the comparison takes εr = 2.55 for them, the usual figure
for polystyrene at radio frequencies. The free coil's column shows how much the former accounts for.

TEXT
  cat "$work/capacitance.md"
  cat <<'TEXT'

![Self-capacitance against Medhurst's table](rf_capacitance.png)

TEXT
  cat <<'TEXT'
## Skin effect against the exact Bessel solution

Model: the exact solution for a straight round wire, Z / Rdc = (u/2) J0(u) / J1(u), u = q e^(−iπ/4),
q = √2 × radius / skin depth; the real part is the AC resistance, the imaginary part the internal
inductance that is left (the DC and RF inductances of the helix differ by it). Turnwise computes the
Bessel functions itself, from + − × ÷ and square roots, so that every platform gives the same bits:
the power series below q = 24, Hankel's expansion of the ratio above. They are tested against the
standard library's Bessel functions of real argument and against these mpmath values (40 digits,
`tools/rf_reference_values.py`).

TEXT
  cat "$work/skin.md"
  cat <<'TEXT'

![Skin effect against mpmath](rf_skin.png)

## Q

Q = reactance / resistance at the terminals, both the network's (above): the coil's own series
resistance is the skin effect's with the proximity effect of the neighbouring turns added, the exact
loss of the round wire in a uniform transverse field (the Bessel solution of a cylinder in a
transverse field, as in J. Lammeraner and M. Štafl, "Eddy Currents", 1966) of half the long winding's
field, H = I / (2p), the mean of the fields inside and outside the winding. For a close-wound long
coil this makes the proximity loss at high frequency π²/2 ≈ 4.9 times the skin-effect loss.

No measured Q with the full geometry of its coil (diameter, length, turns, wire, frequency) was
found in the published sources available to this study, so Q is not checked against single
measurements here. What stands instead is an empirical rule from measurements: the best Q a
single-layer coil reaches, Q = 50 D(cm) √(f / MHz), attributed to Medhurst and quoted by R. Karlquist
(N6RK, TowerTalk mailing list, August 2025), who reports it close to his measurements of many coils
and never exceeded. Against it, Turnwise's best Q over wires from D/100 to D/10, on coils one diameter
long with the turns a wire diameter apart and well below their self-resonance (the proportions of the
best coils):

TEXT
  cat "$work/q.md"
  cat <<'TEXT'

![Best Q against the empirical rule](rf_q_rule.png)

This tests Q only at its best proportions and only through a rule quoted second hand.

![Q of 20 turns of 1 mm wire on a 20 mm former, 25 mm long](rf_q.png)

## Where each figure cannot be trusted

- **Self-resonance** is that of the coil alone, free or standing on a perfect ground plane. Leads,
  the connection, a real ground, a screen or a chassis nearby, a top load, and a former (whose effect
  is a model) move it. Where NEC2 backs it (pitch 2 to 30 wire diameters, wire thin enough for the
  thin-wire model, l / D 0.02 to 100, turns NEC2 reached), it holds to ±3 % of NEC2, which itself
  matches the measured stretched coils within 3 %. Close-wound coils rest on an extrapolation below
  p = 2 d that the few measured coils put within 10 %. Flat coils of many turns (l / D below about 0.5
  with more turns than NEC2 could solve), long coils of thin wire with hundreds of turns (l / D 10
  and more), few-turn coils of thick wire stretched long, and wire thinner than p / 30 are
  extrapolated: the line says so, and no bound is claimed. The grounded figure takes a perfect ground
  and a lead of two wire diameters; a real earth, a radial system or a lead of its own length lower
  it.
- **Self-capacitance** is the network's: the capacitance that puts its resonance at the
  self-resonance, and as good as that is. It is not Medhurst's measured low-frequency
  self-capacitance, which Knight's formula gives; for long coils it is smaller.
- **The apparent inductance, reactance, resistance and Q** are those of one network: the coil's own
  L and R with one capacitance across. It follows the coil to near its first self-resonance; within
  the resonance's bound below it Turnwise gives no figure. Between the 5 % frequency and the
  resonance no measurement here tests the network's shape, and well below the resonance its rise is
  smaller than the one Medhurst measured on long coils.
- **The 1 % and 5 % frequencies** compare the apparent inductance with the coil's own at the same
  frequency; they rest on the self-resonance and are as good as it is.
- **Skin effect** is exact for a straight round wire of copper at 20 °C. The helix's curvature, the
  wire's surface, plating and temperature are not in it.
- **Proximity effect** is an estimate from a uniform mean field: the field across a wire in a real
  winding is not uniform and neighbours shield each other, and short coils have a radial field at
  their ends. Losses in the former, in nearby metal, in the leads and by radiation are left out.
TEXT
} > docs/rf.md
echo "docs/rf.md and docs/rf_capacitance.png, rf_resonance.png, rf_nec.png, rf_skin.png, rf_q_rule.png, rf_q.png written"
