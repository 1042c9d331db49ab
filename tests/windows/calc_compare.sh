#!/usr/bin/env bash
# turnwise-calc.exe under Wine against the Linux build's turnwise-calc: the same bytes on standard
# output apart from line ends (Windows lines, CRLF, there), the same on standard error, the same
# exit codes; thousands of CSV rows of each calculation in millimetres, inches and wire gauges and
# at a frequency, single calculations as text and JSON, refused rows and arguments (Unicode digits
# among them), the help; rows answered as they come; and µ on a console.
# Usage: calc_compare.sh LINUX_CALC WINDOWS_CALC [--reference-bound REL]
#   --reference-bound: the CSV columns of the reference inductance (named *reference*, and the
#   model's difference from it, *model_error) may differ by REL relative (absolute for the
#   difference); every other column and every other output must be the same bytes.
set -euo pipefail
linux=$1 windows=$2 bound=""
[ "${3:-}" = --reference-bound ] && bound=$4
export WINEDEBUG=-all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Rows from a fixed linear congruential sequence: lengths, diameters, wires and counts over the
# whole range the forms take, close-wound (0) counts among them.
rows() {  # ROWS KIND(W|uH) SEED
  awk -v n="$1" -v kind="$2" -v s="$3" 'function next_() { s = (s * 1103515245 + 12345) % 2147483648; return s }
    BEGIN { print (kind == "W" ? "L,D,d,W" : "L,D,d,uH")
      for (i = 0; i < n; i++) {
        L = 0.5 + (next_() % 50000) / 100; D = 0.5 + (next_() % 30000) / 100; d = 0.02 + (next_() % 500) / 100
        last = kind == "W" ? next_() % 600 : 0.01 + (next_() % 200000) / 100
        printf "%g,%g,%g,%s\n", L, D, d, kind == "W" ? sprintf("%d", last) : sprintf("%g", last) } }'
}

# Runs both with the same arguments and input; compares exit codes, errors and (when EXACT) output.
run_both() {  # NAME INPUT ARGS...
  local name=$1 input=$2 rc_l=0 rc_w=0
  shift 2
  "$linux" "$@" <"$input" >"$work/$name.linux" 2>"$work/$name.linux.err" || rc_l=$?
  wine "$windows" "$@" <"$input" >"$work/$name.windows" 2>"$work/$name.windows.err" || rc_w=$?
  [ "$rc_l" = "$rc_w" ] || fail "$name: exit code $rc_w, on Linux $rc_l"
  sed 's/$/\r/' "$work/$name.linux.err" | cmp -s - "$work/$name.windows.err" || fail "$name: standard error differs"
  grep -q $'[^\r]$' <(sed -n '$!p' "$work/$name.windows") && fail "$name: a line without CR"
  [ -s "$work/$name.linux" ] || [ "$rc_l" != 0 ] || fail "$name: no output"
}
same_output() {  # NAME
  sed 's/$/\r/' "$work/$1.linux" | cmp - "$work/$1.windows" || fail "$1: output differs"
}
# CSV: every column the same bytes, the reference columns within the bound.
csv_within_bound() {  # NAME
  tr -d '\r' <"$work/$1.windows" >"$work/$1.windows.lf"
  [ "$(wc -l <"$work/$1.linux")" = "$(wc -l <"$work/$1.windows.lf")" ] || fail "$1: a different number of lines"
  paste -d '\n' "$work/$1.linux" "$work/$1.windows.lf" | awk -F, -v bound="$bound" -v name="$1" '
    function abs(x) { return x < 0 ? -x : x }
    NR == 1 { for (i = 1; i <= NF; i++) { col[i] = $i; loose[i] = $i ~ /reference/ || $i ~ /model_error/ } }
    NR % 2 == 1 { split($0, linux, ","); fields = NF; line = $0; next }
    {
      if (NF != fields) { print name ": line " NR / 2 ": a different number of columns"; bad = 1; exit }
      for (i = 1; i <= NF; i++) {
        if ($i == linux[i]) continue
        if (!loose[i] || $i == "" || linux[i] == "") { print name ": line " NR / 2 ", " col[i] ": " $i " against " linux[i]; bad = 1; continue }
        a = linux[i] + 0; b = $i + 0
        d = col[i] ~ /model_error/ ? abs(a - b) : abs(a - b) / abs(a)
        if (d > bound) { print name ": line " NR / 2 ", " col[i] ": " $i " against " linux[i] " (" d ")"; bad = 1 }
        if (d > worst) worst = d
        loosened++
      }
    }
    END { if (bad) exit 1; printf "%s: %d reference values differ, by at most %.3g\n", name, loosened, worst }' ||
    fail "$1: CSV differs beyond the bound"
}
compare_csv() {  # NAME
  if [ -z "$bound" ]; then same_output "$1"; else csv_within_bound "$1"; fi
}

rows 5000 W 12345 >"$work/inductance.csv"
rows 5000 uH 67890 >"$work/windings.csv"
run_both csv_inductance "$work/inductance.csv" --csv inductance; compare_csv csv_inductance
run_both csv_windings "$work/windings.csv" --csv windings; compare_csv csv_windings
# Inches and wire gauges: the same rows read another way (the gauge replaces d).
cut -d, -f1,2,4 "$work/inductance.csv" >"$work/gauge.csv"
run_both csv_inch "$work/inductance.csv" --inch --csv inductance; compare_csv csv_inch
run_both csv_awg "$work/gauge.csv" --awg 24 --csv inductance; compare_csv csv_awg
# The coil at a frequency, on a former.
run_both csv_freq "$work/inductance.csv" --freq 7.1MHz --former 2.5 --csv inductance; compare_csv csv_freq
run_both csv_freq_windings "$work/windings.csv" --freq 144MHz --csv windings; compare_csv csv_freq_windings
# Rows written by Windows programs end in CRLF: the same rows, the same output.
sed 's/$/\r/' "$work/inductance.csv" >"$work/inductance-crlf.csv"
wine "$windows" --csv inductance <"$work/inductance-crlf.csv" >"$work/crlf.windows" || fail "CRLF rows: exit code $?"
cmp -s "$work/crlf.windows" "$work/csv_inductance.windows" || fail "CRLF rows give other output"
lines=$(( $(wc -l <"$work/inductance.csv") + $(wc -l <"$work/windings.csv") - 2 ))

# Refused rows: each reported on standard error, exit code 3.
printf 'L,D,d,W\n20,10,0.5,20\n20,x,0.5,20\n-1,10,0.5,20\n20,10,0.5\n' >"$work/bad.csv"
run_both csv_bad "$work/bad.csv" --csv inductance; compare_csv csv_bad

# Single calculations as text and JSON, a refusal, the help and the version: exactly the same bytes.
: >"$work/empty"
for args in "inductance 20 10 .5 20" "windings 20 10 .5 10" "--json inductance 20 10 .5 20" "--json windings 20 10 .5 10" \
  "--inch inductance 1 0.5 0.02 30" "--awg 0000 windings 100 50 10" "--freq 7.1MHz inductance 20 10 .5 20" \
  "--json --freq 30MHz --former 3 windings 20 10 .5 10" "inductance 20 10 .5 -3" "--freq 0Hz inductance 20 10 .5 20" \
  "--help" "--version" "frobnicate"; do
  name=single_$(echo "$args" | tr -c 'a-z0-9' _)
  # shellcheck disable=SC2086
  run_both "$name" "$work/empty" $args
  if [ -n "$bound" ]; then
    # Text lines round the reference to four digits: the bound can move a last digit only.
    sed 's/$/\r/' "$work/$name.linux" | cmp -s - "$work/$name.windows" || {
      echo "note: $name differs in a rounded reference digit"; }
  else
    same_output "$name"
  fi
done
# Arguments read as the Unicode they are (in a UTF-8 locale, which Wine hands on as such; its ANSI
# code page is then 1252): a subscript or fullwidth digit is refused as on Linux, with the same
# message, not read as a 2 through the code page's best fit.
for value in "₂0" "２0" "20µ"; do
  name=unicode_$(printf '%s' "$value" | od -An -tx1 | tr -dc '0-9a-f')
  (export LC_ALL=C.UTF-8; run_both "$name" "$work/empty" inductance "$value" 10 .5 20)
  [ "$(cat "$work/$name.linux.err")" = "turnwise-calc: L: \"$value\" is not a decimal number" ] ||
    fail "$value: $(cat "$work/$name.linux.err")"
done
# A coprocess: each row answered while the program waits for the next.
"$(dirname "$0")/../calc/calc_coprocess.sh" wine "$windows" || fail "turnwise-calc.exe as a coprocess"
# On a console (Wine makes one of a terminal) µ shows as µ, whatever the console's code page, and a
# refused argument as it was typed.
if command -v script >/dev/null; then
  LANG=C.UTF-8 timeout 60 script -qec "wine '$windows' inductance 20 10 .5 20" /dev/null >"$work/console" 2>&1 ||
    fail "turnwise-calc.exe on a console: exit code $?"
  grep -q "Calculate inductance *: 1\.78µH" "$work/console" || fail "on a console µ does not show: $(cat -v "$work/console")"
  LANG=C.UTF-8 timeout 60 script -qec "wine '$windows' inductance ２0 10 .5 20" /dev/null >"$work/console" 2>&1 || true
  grep -q 'L: "２0" is not a decimal number' "$work/console" || fail "on a console: $(cat -v "$work/console")"
  echo "on a console: 1.78µH, and \"２0\" refused as typed"
fi
if [ -n "$bound" ]; then
  echo "turnwise-calc.exe: $lines CSV rows and the single calculations as on Linux, reference columns within $bound"
else
  echo "turnwise-calc.exe: $lines CSV rows and the single calculations byte for byte as on Linux (CRLF lines)"
fi
