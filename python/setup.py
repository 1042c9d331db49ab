"""The wheel's build: the extension module and its stub made by CMake from the whole source tree
(the folder above this one, or TURNWISE_SOURCE), the target turnwise_python_package, then laid
into the wheel beside turnwise/__init__.py. Only the module is built: no tests, no window."""

import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = pathlib.Path(os.environ.get("TURNWISE_SOURCE", HERE.parent))


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DBUILD_TESTING=OFF", "-DTURNWISE_APP=OFF", f"-DPython_EXECUTABLE={sys.executable}",
                        "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON"],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", str(build), "-j", str(os.cpu_count() or 1),
                        "--target", "turnwise_python_package"], check=True)
        built = build / "python" / "turnwise"
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).parent
        target.mkdir(parents=True, exist_ok=True)
        for name in (pathlib.Path(self.get_ext_filename(ext.name)).name, "__init__.pyi", "py.typed"):
            shutil.copy2(built / name, target / name)


setup(ext_modules=[Extension("turnwise._turnwise", sources=[])], cmdclass={"build_ext": CMakeBuild})
