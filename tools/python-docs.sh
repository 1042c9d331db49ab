#!/usr/bin/env bash
# Remakes docs/python.md and its plot docs/python_band_scan.png: builds the Python package in
# build/release and runs the page's examples with it (python/make_docs.py), with Debian's
# matplotlib. A test (python/tests/test_docs.py) fails when the page is stale.
#
#   tools/python-docs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --python
cmake --preset release >/dev/null
cmake --build build/release -j"${JOBS:-$(nproc)}" --target turnwise_python_package >/dev/null
PYTHONPATH=build/release/python PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 python/make_docs.py "$PWD"
echo "docs/python.md and docs/python_band_scan.png written"
