#!/usr/bin/env bash
# docs/rf.md holds what the RF study makes of the engine as it is now: every table with its sentences
# of worst and typical differences. A change of the RF model that was not followed by tools/rf.sh
# fails here.
#
#   tests/rf/rf_page_current.sh path/to/turnwise-rf-study SOURCE_DIR
set -euo pipefail
study=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$study" "$work" "$source/tests/rf/rf_bessel_values.csv" "$source/tests/reference"
page=$(cat "$source/docs/rf.md")
for part in capacitance resonance resonance_grounded nec_nodes nec_held_out nec_coils nec_convergence skin q; do
  fragment=$(cat "$work/$part.md")
  if [[ "$page" != *"$fragment"* ]]; then
    echo "docs/rf.md is stale in its $part table: run tools/rf.sh" >&2
    exit 1
  fi
done
echo "docs/rf.md holds the RF study's current tables"
