#!/usr/bin/python3
"""The layers' libraries see only their own headers and those of the layers below them.

Compiles a one-line file that includes a header with the include folders and definitions of
one layer's library (as CMake gives them, linked libraries included) and checks that it
compiles where the layer may use the header and fails to find it where it may not. The cases
that must compile show that the flags are the library's real ones; those that must fail, that
an include running upwards does not build.

usage: layers_check.py COMPILER LAYERS_FOLDER
"""
import os
import pathlib
import subprocess
import sys

# (layer, what it includes, whether it may)
CASES = [
    ("base", '"base/ErrorReason.h"', True),
    ("base", '"base/Translation.h"', True),
    ("base", '"platform/Canvas.h"', False),
    ("base", '"gif/GIF.h"', False),
    ("gif", '"gif/GIF.h"', True),
    ("gif", '"base/InOutError.h"', True),
    ("gif", '"platform/Canvas.h"', False),
    ("gif", '"platform/RunTime.h"', False),
    ("gif", "<QImage>", False),
    ("gif", '"graphics/Drawing.h"', False),
    ("platform", '"platform/Canvas.h"', True),
    ("platform", '"base/ErrorReason.h"', True),
    ("platform", '"desktop/QtMessages.h"', False),
    ("platform", '"gif/GIF.h"', False),
    ("platform", '"graphics/Drawing.h"', False),
    ("graphics", '"graphics/FensterGraf.h"', True),
    ("graphics", '"gif/GIF.h"', True),
    ("graphics", '"platform/Canvas.h"', True),
    ("graphics", '"program/Orbiskop.h"', False),
    ("program", '"program/Orbiskop.h"', True),
    ("program", '"graphics/ValueInput.h"', True),
    ("program", '"desktop/WindowFailure.h"', False),
    ("desktop", '"desktop/WindowFailure.h"', True),
    ("desktop", '"program/Orbiskop.h"', True),
    ("desktop", "<QWidget>", True),
    # Only the desktop front end sees Qt: the rest builds where Qt is not installed.
    ("base", "<QString>", False),
    ("platform", "<QImage>", False),
    ("platform", "<QtGlobal>", False),
    ("graphics", "<QWidget>", False),
    ("graphics", '"desktop/MainWindow.h"', False),
    ("program", "<QString>", False),
    ("program", '"desktop/Notices.h"', False),
]


def flags(folder, layer):
    includes = (folder / f"includes-{layer}.txt").read_text().split()
    defines = (folder / f"defines-{layer}.txt").read_text().split()
    return [f"-I{path}" for path in includes] + [f"-D{name}" for name in defines]


def main():
    compiler, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    faults = []
    # A layer the build leaves out (the desktop's, without Qt) has no flags to check.
    cases = [case for case in CASES if (folder / f"includes-{case[0]}.txt").exists()]
    for layer, header, may in cases:
        command = [compiler, "-std=c++20", "-fPIC", "-fsyntax-only", "-x", "c++", "-",
                   *flags(folder, layer)]
        # The compiler's own words, whatever language the tests run in, are read below.
        result = subprocess.run(command, input=f"#include {header}\n", text=True,
                                capture_output=True, cwd=folder,
                                env=dict(os.environ, LC_ALL="C", LANGUAGE=""))
        compiled = result.returncode == 0
        if compiled != may:
            faults.append(f"{layer} including {header}: "
                          f"{'compiled' if compiled else 'failed'}, expected the opposite\n"
                          f"{result.stderr.strip()[:600]}")
        elif not may and "No such file" not in result.stderr and "not found" not in result.stderr:
            faults.append(f"{layer} including {header}: failed, but not for a missing header\n"
                          f"{result.stderr.strip()[:600]}")
    for fault in faults:
        print(fault)
    print(f"{len(cases) - len(faults)} of {len(cases)} cases as expected")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
