"""docs/python.md is what its examples print with the package under test, its plot made of the same
data, its links to headings that exist (python/make_docs.py --check)."""

import os
import subprocess
import sys

from conftest import SOURCE


def test_the_python_page_is_current():
    done = subprocess.run([sys.executable, str(SOURCE / "python" / "make_docs.py"), str(SOURCE), "--check"],
                          capture_output=True, text=True, env={**os.environ, "MPLBACKEND": "Agg"}, check=False)
    assert done.returncode == 0, done.stderr + done.stdout
