"""Under openbox with an X compositor (picom, xcompmgr), which shows every window from a copy of
its own: the window covers the screen, keys reach it after the questions, its notices come and
go, and the screen (as the compositor shows it) is the program's snapshot after the questions
and after a terminal dragged across the picture."""

import sys
import unittest

from desktops import (COMPOSITORS, NOTICE_BACKGROUND, color_count, compositor, differing_pixels, drag_diagonally, openbox,
                      settled, snapshot, xterm)
from harness import Program, XServer, answer_last, hold_still, shown_notice, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
SIZE = (1024, 768)


class CompositorTest(unittest.TestCase):
    def test_the_screen_is_the_snapshot_under_each_compositor(self):
        for name in COMPOSITORS:
            with self.subTest(compositor=name), XServer(*SIZE) as server, openbox(server), \
                    compositor(server, name):
                program = Program(server, EXECUTABLE, args=["0.5"])
                try:
                    window = program.wait_for_window()
                    self.assertTrue(wait_until(lambda: program.geometry(window) == (0, 0, *SIZE), timeout=5),
                                    "the window does not cover the screen")
                    answer_last(program, server, "n")
                    hold_still(program, window)

                    def screen_is_snapshot(number):
                        # The compositor shows a change a frame later: the still picture is
                        # awaited, then s takes it before its step.
                        screen = wait_until(lambda: settled(server.screenshot), timeout=10)
                        picture = snapshot(program, number)
                        differing = differing_pixels(screen, picture)
                        # The snapshot's notice is on the screen, in its own colour.
                        self.assertTrue(wait_until(lambda: color_count(server.screenshot(), NOTICE_BACKGROUND),
                                                   timeout=5), "no notice after s")
                        self.assertTrue(wait_until(lambda: not shown_notice(server, window), timeout=5))
                        return differing

                    self.assertEqual(screen_is_snapshot(1), 0, "the screen differs after the questions")
                    with xterm(server, "70x20+0+0") as terminal:
                        drag_diagonally(server, terminal.window, (0, 0), (SIZE[0] - 300, SIZE[1] - 250))
                    self.assertEqual(screen_is_snapshot(2), 0, "the screen differs after a terminal passed")
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main()
