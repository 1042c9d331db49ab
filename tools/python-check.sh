#!/usr/bin/env bash
# The Python package's checks: the wheel built with Debian's python3-build (no isolation: nothing
# is downloaded), installed into a fresh virtual environment (Debian's NumPy and pytest through its
# system site packages, nothing from an index), and the package's tests run there against
# turnwise-calc of the release build; then docs/python.md against what its examples print now.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --python
python=/usr/bin/python3  # Debian's, with its modules; not the first python3 on PATH
jobs=${JOBS:-$(nproc)}

echo "== turnwise-calc of the release build"
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake --preset release >/dev/null
fi
cmake --build build/release -j"$jobs" --target turnwise-calc turnwise_python_package >/dev/null

echo "== the wheel"
rm -rf build/python-wheel
"$python" -m build --wheel --no-isolation --outdir build/python-wheel python >build/python-wheel.log 2>&1 ||
  { tail -n 30 build/python-wheel.log; exit 1; }
wheel=$(ls build/python-wheel/turnwise-*.whl)
echo "$wheel: $(stat -c %s "$wheel") bytes"

echo "== the wheel in a fresh virtual environment"
top=$PWD
venv=$top/build/python-venv
rm -rf "$venv"
"$python" -m venv --system-site-packages "$venv"
"$venv/bin/python" -m pip install --quiet --no-index --no-deps --disable-pip-version-check "$wheel"
# Run from elsewhere, so that the source folder's turnwise/ cannot be the one imported.
where=$(cd /tmp && "$venv/bin/python" -c 'import turnwise; print(turnwise.__file__)')
case "$where" in
  "$venv/"*) echo "imported from $where" ;;
  *) echo "FAIL: turnwise imported from $where, not from the virtual environment" >&2; exit 1 ;;
esac
(cd /tmp && TURNWISE_CALC="$top/build/release/calc/turnwise-calc" TURNWISE_SOURCE="$top" \
  PYTHONDONTWRITEBYTECODE=1 "$venv/bin/python" -m pytest -q -p no:cacheprovider "$top/python/tests")
