"""A build for another processor writes the same files as this machine's build of the same
sources, compared byte for byte: the program's pictures and animations (WRITER orbiskop), or
the GIF writer's samples (WRITER write_gif_samples, tests/write_gif_samples.cpp). The other
processor's writer runs through the emulator that ORBISKOP_TEST_EMULATOR names (see
tests/CMakeLists.txt).

Usage: same_bytes_check.py WRITER NATIVE_WRITER FOREIGN_WRITER"""

import glob
import os
import subprocess
import sys
import tempfile
import unittest

WRITER = sys.argv.pop(1)
NATIVE = os.path.abspath(sys.argv.pop(1))
FOREIGN = os.path.abspath(sys.argv.pop(1))
EMULATOR = os.environ.get("ORBISKOP_TEST_EMULATOR", "").split()

# What differs between processors in the program shows where the program computes: the orbit (Kepler's
# equation, up to the bracketed solve near e = 1), the mapping to pixels at odd sizes, the
# filled areas, the texts in both languages, the GIF writer's runs and frames.
PROGRAM_CASES = [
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
# The samples writer writes all its files into the folder it is given.
SAMPLES_CASES = [("the writer's stills and animation", ["{folder}"])]
CASES = PROGRAM_CASES if WRITER == "orbiskop" else SAMPLES_CASES


def first_difference(one, other):
    for index, (a, b) in enumerate(zip(one, other)):
        if a != b:
            return index
    return min(len(one), len(other))


class SameBytesTest(unittest.TestCase):
    def write(self, command, arguments, folder):
        """The files the writer writes into folder, by name."""
        out = os.path.join(folder, "out.gif")
        ran = subprocess.run([*command, *[a.format(out=out, folder=folder) for a in arguments]],
                             capture_output=True, text=True, cwd=folder)
        self.assertEqual((ran.returncode, ran.stderr), (0, ""), " ".join(command))
        files = {}
        for path in sorted(glob.glob(os.path.join(folder, "*.gif"))):
            with open(path, "rb") as file:
                files[os.path.basename(path)] = file.read()
        return files

    def test_files_are_byte_for_byte_the_native_ones(self):
        for name, arguments in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as native_dir, \
                    tempfile.TemporaryDirectory() as foreign_dir:
                natives = self.write([NATIVE], arguments, native_dir)
                foreigns = self.write([*EMULATOR, FOREIGN], arguments, foreign_dir)
                self.assertTrue(natives)
                self.assertEqual(sorted(foreigns), sorted(natives))
                for file_name, native in natives.items():
                    foreign = foreigns[file_name]
                    self.assertGreater(len(native), 0, file_name)
                    if native != foreign:
                        self.fail(f"{name}, {file_name}: {len(foreign)} bytes against {len(native)}"
                                  f" natively, the first difference at byte "
                                  f"{first_difference(native, foreign)}")


if __name__ == "__main__":
    unittest.main()
