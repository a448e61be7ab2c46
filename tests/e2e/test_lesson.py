"""A lesson with the real program in a real X server: started with a body's name and the
velocity arrow, the window shows the arrow, and its snapshot is the picture of as many steps
made without a window, but for the line of keys; the label names the body."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

from harness import Program, XServer, answer_last, hold_still, snapshot_pixels, step_count_of, without_key_line

EXECUTABLE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop")
ARROW = (219, 3, 219)  # the arrow's exclusive-or color over white
SIZE = (800, 600)


class LessonTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orbiskop-lesson-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_program(self, *args):
        result = subprocess.run([EXECUTABLE, *args], cwd=self.dir, capture_output=True, timeout=120,
                                env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
        self.assertEqual(result.returncode, 0, result.stderr.decode())

    def test_window_with_a_body_and_the_arrow_is_the_picture_of_as_many_steps(self):
        with XServer(*SIZE) as server:
            program = Program(server, EXECUTABLE, args=["--velocity", "mars"], workdir=self.dir)
            try:
                window = program.wait_for_window()
                answer_last(program, server, "n")  # the eccentricity comes from the name
                hold_still(program, window)
                pixels = snapshot_pixels(program, 1)
            finally:
                program.stop()
        snapshot = Image.frombytes("RGB", SIZE, pixels)
        self.assertGreater(sum(1 for p in snapshot.getdata() if p == ARROW), 20, "no arrow in the window")

        # How many steps the window made depends on the machine: found among the frames of an
        # animation with a frame at every step, then the picture of that many steps.
        shown = without_key_line(snapshot).tobytes()
        options = ("--size", f"{SIZE[0]}x{SIZE[1]}", "--velocity", "Mars")
        self.run_program("--animation", "alle.gif", "--every", "1", "--steps", "1500", *options)
        steps = step_count_of(os.path.join(self.dir, "alle.gif"), shown)
        self.assertIsNotNone(steps, "no step count of the first 1500 gives the window's snapshot")
        self.run_program("--picture", "bild.gif", "--steps", str(steps), *options)
        with Image.open(os.path.join(self.dir, "bild.gif")) as picture:
            self.assertEqual(picture.convert("RGB").tobytes(), shown)

        # The label names the body: a picture of the number alone differs there only.
        self.run_program("--picture", "zahl.gif", "--steps", str(steps), "--size", f"{SIZE[0]}x{SIZE[1]}",
                         "--velocity", "0.0934")
        with Image.open(os.path.join(self.dir, "zahl.gif")) as number:
            difference = [(i % SIZE[0], i // SIZE[0]) for i, (a, b) in
                          enumerate(zip(number.convert("RGB").getdata(), Image.frombytes("RGB", SIZE, shown).getdata()))
                          if a != b]
        self.assertTrue(difference, "the label does not name the body")
        self.assertTrue(all(y >= SIZE[1] - 40 and x > SIZE[0] // 2 for x, y in difference),
                        "the pictures differ outside the label")


if __name__ == "__main__":
    unittest.main()
