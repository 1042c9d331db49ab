#!/usr/bin/env bash
# turnwise-calc --csv as a coprocess, through pipes: the header comes before any row is written, and
# each row is answered while the program waits for the next, a bad row too; closing its input ends
# it with exit code 3 (a bad row was among them).
#   calc_coprocess.sh TURNWISE_CALC...   (the command, e.g. wine turnwise-calc.exe)
set -uo pipefail
calc=("$@")
patience=60  # seconds: far beyond a row's time; only a program that holds its answers back waits so long
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

coproc CALC { exec "${calc[@]}" --csv inductance 2>"$work/err"; }
# Bash drops the coprocess's variables once it has ended: kept here.
to=${CALC[1]} from=${CALC[0]} pid=$CALC_PID
answer() {  # ROW EXPECTED-START: writes the row, reads one line back
  local line
  printf '%s\n' "$1" >&"$to"
  if ! read -r -t "$patience" line <&"$from"; then
    fail "no answer to '$1' while the program waits for the next row"
    return 1
  fi
  case $line in "$2"*) ;; *) fail "'$1' answered '$line'" ;; esac
}
if read -r -t "$patience" header <&"$from"; then
  case $header in row,L_mm,D_mm,d_mm,W,*) ;; *) fail "header '$header'" ;; esac
  # A header line is read and answers nothing; the rows after it one by one.
  printf 'L,D,d,W\n' >&"$to"
  answer "20,10,0.5,20" "2,20,10,0.5,20,1.78" &&
    answer "20,10,0.5,x" "3,,,,,," &&
    answer "10,10,1,5" "4,10,10,1,5," || true
else
  fail "no header before the first row"
fi
exec {to}>&-
status=0
wait "$pid" || status=$?
[ "$status" -eq 3 ] || fail "exit $status after a bad row, not 3"
grep -q '^turnwise-calc: row 3: ' "$work/err" || fail "stderr: $(cat "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "turnwise-calc --csv: each row answered as it comes, through pipes"
