#!/usr/bin/env bash
# turnwise-calc --spice as a circuit element: an AC analysis of the subcircuit in ngspice reproduces the
# apparent inductance and Q that turnwise-calc --json prints at that frequency, within 1 %.
#
#   tests/calc/calc_spice.sh path/to/turnwise-calc path/to/ngspice
set -euo pipefail
calc=$1
ngspice=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checked=0

# One coil at one frequency: the subcircuit driven by 1 V, the impedance from the source's current.
check() {
  local freq=$1
  shift
  "$calc" --spice --freq "$freq" inductance "$@" >"$work/coil.cir"
  local json
  json=$("$calc" --json --freq "$freq" inductance "$@")
  local hz want_henry want_q
  hz=$(grep -o '"frequency_hz":[^,]*' <<<"$json" | cut -d: -f2)
  want_henry=$(grep -o '"apparent_henry":[^,]*' <<<"$json" | cut -d: -f2)
  want_q=$(grep -o '"q":[^,]*' <<<"$json" | cut -d: -f2)
  cat >"$work/run.cir" <<DECK
* turnwise coil in an AC analysis
.include $work/coil.cir
V1 1 0 AC 1
X1 1 0 turnwise_coil
.control
set numdgt=12
ac lin 1 $hz $hz
print i(V1)
.endc
.end
DECK
  local current
  "$ngspice" -b "$work/run.cir" >"$work/run.out" 2>&1 || true  # ngspice -b exits 1 after a good run too
  current=$(grep -E '^i\(v1\) = ' "$work/run.out" | sed 's/^i(v1) = //')
  # Z = -1 / I for the current into the source's positive terminal.
  local got got_henry got_q
  got=$(awk -v c="$current" -v hz="$hz" 'BEGIN {
    split(c, p, ","); re = p[1]; im = p[2]; m = re * re + im * im
    zr = -re / m; zi = im / m
    printf "%.12g %.12g", zi / (2 * 3.14159265358979323846 * hz), zi / zr }')
  got_henry=${got% *}
  got_q=${got#* }
  local verdict
  verdict=$(awk -v a="$got_henry" -v b="$want_henry" -v c="$got_q" -v d="$want_q" 'BEGIN {
    e1 = a / b - 1; e2 = c / d - 1; if (e1 < 0) e1 = -e1; if (e2 < 0) e2 = -e2
    print (e1 < 0.01 && e2 < 0.01) ? "ok" : "bad" }')
  checked=$((checked + 1))
  if [ "$verdict" != ok ]; then
    echo "FAIL: $* at $freq: ngspice $got_henry H, Q $got_q; turnwise-calc $want_henry H, Q $want_q" >&2
    failures=$((failures + 1))
  fi
}

check 7.1M 20 20 1 20           # an HF coil well below its resonance
check 455k 400 5 0.2 1900       # many turns of thin wire
check 60M 20 20 1 20            # two thirds of the way to its resonance
check 14M 30 50 2 10            # spaced, a few turns
check 300M 2 51 1 1             # a single ring
echo "$((checked - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
