"""Under openbox with an X compositor (picom, xcompmgr), which shows every window from a copy of
its own: the window covers the screen, keys reach it after the questions, its notices come and
go, and the screen (as the compositor shows it) is the program's snapshot after the questions
and after a terminal dragged across the picture."""

import sys
import unittest

from desktops import (COMPOSITORS, compositor, covering_and_still, differing_pixels, drag_diagonally, openbox,
                      screen_and_snapshot, xterm)
from harness import Program, XServer

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
SIZE = (1024, 768)


class CompositorTest(unittest.TestCase):
    def test_the_screen_is_the_snapshot_under_each_compositor(self):
        for name in COMPOSITORS:
            with self.subTest(compositor=name), XServer(*SIZE) as server, openbox(server), \
                    compositor(server, name):
                program = Program(server, EXECUTABLE, args=["0.5"])
                try:
                    covering_and_still(program, server, SIZE)

                    def screen_is_snapshot(number):
                        # The compositor shows a change a frame later: the still picture is
                        # awaited, then s takes it before its step.
                        return differing_pixels(*screen_and_snapshot(server, program, number))

                    self.assertEqual(screen_is_snapshot(1), 0, "the screen differs after the questions")
                    with xterm(server, "70x20+0+0") as terminal:
                        drag_diagonally(server, terminal.window, (0, 0), (SIZE[0] - 300, SIZE[1] - 250))
                    self.assertEqual(screen_is_snapshot(2), 0, "the screen differs after a terminal passed")
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main()
