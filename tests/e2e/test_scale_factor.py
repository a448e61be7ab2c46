"""A desktop scale factor of 2 at 3840 x 2160 (QT_SCALE_FACTOR=2, or Xft.dpi 192 as desktops set
it): the desktop then has 1920 x 1080 pixels of its own, and even with --zoom 1 the picture is
1920 x 1080, each of its pixels a sharp 2 x 2 block of the screen's, covering the whole screen;
the snapshot is that picture."""

import subprocess
import sys
import unittest

from PIL import Image

from desktops import covering_and_still, differing_pixels, snapshot
from harness import Program, XServer

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
SCREEN = (3840, 2160)


class ScaleFactorTest(unittest.TestCase):
    def test_the_picture_covers_the_screen_in_sharp_blocks(self):
        cases = [("QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR": "2"}, None, ["--zoom", "1"]),
                 ("QT_SCALE_FACTOR=2, default zoom", {"QT_SCALE_FACTOR": "2"}, None, []),
                 ("Xft.dpi 192", {}, "Xft.dpi: 192\n", ["--zoom", "1"])]
        for name, variables, resources, args in cases:
            with self.subTest(name), XServer(*SCREEN) as server:
                env = dict(server.env(), **variables)
                if resources:
                    subprocess.run(["xrdb", "-merge"], input=resources, env=env, text=True, check=True)
                program = Program(server, EXECUTABLE, args=[*args, "0.5"], env=env)
                try:
                    covering_and_still(program, server, SCREEN)
                    screen = server.screenshot()
                    picture = snapshot(program, 1)
                    self.assertEqual(picture.size, (SCREEN[0] // 2, SCREEN[1] // 2))
                    doubled = picture.resize(SCREEN, Image.NEAREST)
                    self.assertEqual(differing_pixels(screen, doubled), 0,
                                     "the screen is not the snapshot in sharp 2 x 2 blocks")
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main()
