"""A build for another processor writes the same files as this machine's build of the same
sources: pictures and animations of the program, compared byte for byte. The other processor's
program runs through the emulator that ORBISKOP_TEST_EMULATOR names (see tests/CMakeLists.txt).

Usage: same_bytes_check.py NATIVE_PROGRAM FOREIGN_PROGRAM"""

import os
import subprocess
import sys
import tempfile
import unittest

NATIVE = os.path.abspath(sys.argv.pop(1))
FOREIGN = os.path.abspath(sys.argv.pop(1))
EMULATOR = os.environ.get("ORBISKOP_TEST_EMULATOR", "").split()

# What differs between processors shows where the program computes: the orbit (Kepler's
# equation, up to the bracketed solve near e = 1), the mapping to pixels at odd sizes, the
# filled areas, the texts in both languages, the GIF writer's runs and frames.
CASES = [
    ("picture as the screen shows it", ["--picture", "{out}"]),
    ("picture with comparison body and areas, English texts",
     ["--picture", "{out}", "--compare", "--areas", "--lang", "en", "--steps", "1234",
      "--size", "1280x1024", "0.93"]),
    ("picture of a negative eccentricity at an odd size",
     ["--picture", "{out}", "--steps", "3333", "--size", "1001x333", "-0,7"]),
    ("picture of an eccentricity close to one", ["--picture", "{out}", "--size", "640x480", "0.9999"]),
    ("animation with comparison body",
     ["--animation", "{out}", "--steps", "800", "--every", "16", "--size", "800x600", "--compare",
      "0,75"]),
    ("animation with areas and a long delay",
     ["--animation", "{out}", "--areas", "--steps", "400", "--every", "5", "--delay", "70",
      "--size", "640x480", "0.2"]),
]


def first_difference(one, other):
    for index, (a, b) in enumerate(zip(one, other)):
        if a != b:
            return index
    return min(len(one), len(other))


class SameBytesTest(unittest.TestCase):
    def write(self, command, arguments, folder):
        out = os.path.join(folder, "out.gif")
        ran = subprocess.run([*command, *[a.format(out=out) for a in arguments]],
                             capture_output=True, text=True, cwd=folder)
        self.assertEqual((ran.returncode, ran.stderr), (0, ""), " ".join(command))
        with open(out, "rb") as file:
            return file.read()

    def test_files_are_byte_for_byte_the_native_ones(self):
        for name, arguments in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as native_dir, \
                    tempfile.TemporaryDirectory() as foreign_dir:
                native = self.write([NATIVE], arguments, native_dir)
                foreign = self.write([*EMULATOR, FOREIGN], arguments, foreign_dir)
                self.assertGreater(len(native), 0)
                if native != foreign:
                    self.fail(f"{name}: {len(foreign)} bytes against {len(native)} natively, the "
                              f"first difference at byte {first_difference(native, foreign)}")


if __name__ == "__main__":
    unittest.main()
