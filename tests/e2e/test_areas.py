"""The swept areas in the real window under Xvfb, as a teacher shows them: after more than a
revolution the screen shows the twenty patches in two pale colors, each row of them between
the trace's ends; the snapshot (key s) is the screen pixel for pixel, as Pillow reads it; the
picture made without a window after as many steps is that snapshot."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

from harness import Program, XServer, answer, step_count_of, wait_until, without_key_line

EXECUTABLE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop")

FILLS = {(255, 242, 194), (204, 228, 255)}


def under_figures(color):
    """A color as it shows itself and under the exclusive-or figures: the planet (yellow), the
    radius vector (white), both."""
    shown = set()
    for over in ((0, 0, 0), (252, 252, 72), (255, 255, 255), (3, 3, 183)):
        shown.add(tuple(a ^ b for a, b in zip(color, over)))
    return shown


TRACE = under_figures((0, 0, 160))


def rgb(path):
    with Image.open(path) as image:
        return image.convert("RGB")


def without_display():
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


class AreasTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orbiskop-areas-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_program(self, *args):
        result = subprocess.run([EXECUTABLE, *args], cwd=self.dir, env=without_display(),
                                capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr.decode())

    def test_window_snapshot_and_picture_show_the_same_patches(self):
        size = (800, 600)
        with XServer(*size) as server:
            program = Program(server, EXECUTABLE, args=["--areas", "--no-notices", "0,9"],
                              workdir=self.dir)
            try:
                program.wait_for_window()
                answer(program, server, "")  # no comparison body
                time.sleep(10)  # at 16 ms a step, well over one revolution of 400 steps
                # Single steps from here on: the screen rests, and s shows it before its step.
                program.keys("e")
                time.sleep(1)
                screen = server.screenshot()
                program.keys("s")
                shot = os.path.join(self.dir, "orbiskop01.gif")
                self.assertTrue(wait_until(lambda: os.path.exists(shot), timeout=10))
            finally:
                program.stop()

        snapshot = rgb(shot)
        self.assertEqual(snapshot.size, size)
        self.assertEqual(screen.tobytes(), snapshot.tobytes(), "the snapshot is not the screen")

        # Both fills show, and in every row between the trace's leftmost and rightmost pixels.
        pixels = snapshot.load()
        seen = set()
        for y in range(size[1]):
            row = [pixels[x, y] for x in range(size[0])]
            trace = [x for x, c in enumerate(row) if c in TRACE]
            for x, c in enumerate(row):
                if c in FILLS:
                    seen.add(c)
                    self.assertTrue(trace and trace[0] < x < trace[-1],
                                    f"fill at {x},{y} outside the trace")
        self.assertEqual(seen, FILLS)

        # How many steps the window made depends on the machine: found among the frames of an
        # animation with a frame at every step, then the picture of that many steps.
        self.run_program("--animation", "alle.gif", "--every", "1", "--steps", "1500",
                         "--size", "800x600", "--areas", "0,9")
        # The picture is the snapshot without its line of keys.
        picture = without_key_line(snapshot).tobytes()
        steps = step_count_of(os.path.join(self.dir, "alle.gif"), picture, first=400)
        self.assertIsNotNone(steps, "no step count of the first 1500 gives the window's snapshot")
        self.run_program("--picture", "bild.gif", "--steps", str(steps), "--size", "800x600",
                         "--areas", "0,9")
        self.assertEqual(rgb(os.path.join(self.dir, "bild.gif")).tobytes(), picture)


if __name__ == "__main__":
    unittest.main()
