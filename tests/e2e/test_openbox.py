"""Under openbox without a compositor, where the X server keeps no pixels of a covered window:
the screen shows the program's snapshot after the questions have closed, after two windows
closed at once and after a terminal dragged diagonally across the picture; a shorter notice
that replaces a longer one leaves nothing of it behind. Keys reach the picture after the
questions without a click."""

import sys
import unittest

from desktops import (NOTICE_BACKGROUND, color_count, covering_and_still, differing_pixels, drag_diagonally, openbox,
                      screen_and_snapshot, xterm)
from harness import Program, XServer, answer_last, cover_for_a_moment, hold_still, shown_notice, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
SIZE = (1024, 768)


class OpenboxTest(unittest.TestCase):
    def assert_screen_is_snapshot(self, server, program, number, what):
        screen, picture = screen_and_snapshot(server, program, number)
        self.assertEqual(differing_pixels(screen, picture), 0, f"the screen differs from the snapshot {what}")

    def test_windows_passing_over_the_picture_leave_it_whole(self):
        with XServer(*SIZE) as server, openbox(server):
            program = Program(server, EXECUTABLE, args=["0.5"])
            try:
                # e reaches the picture without a click: its notice comes and goes.
                covering_and_still(program, server, SIZE)
                self.assert_screen_is_snapshot(server, program, 1, "after the questions")

                cover_for_a_moment(server, (60, 60, 300, 300), (500, 300, 300, 300))
                self.assert_screen_is_snapshot(server, program, 2, "after two windows closed at once")

                with xterm(server, "70x20+0+0") as terminal:
                    drag_diagonally(server, terminal.window, (0, 0), (SIZE[0] - 300, SIZE[1] - 250))
                self.assert_screen_is_snapshot(server, program, 3, "after a terminal dragged across it")
            finally:
                program.stop()

    def test_a_shorter_notice_replacing_a_longer_one_leaves_nothing_of_it(self):
        with XServer(*SIZE) as server, openbox(server):
            program = Program(server, EXECUTABLE, args=["0.5"])
            try:
                window = program.wait_for_window()
                answer_last(program, server, "n")
                # Both within a tenth of a second: the second notice replaces the first at once.
                program.keys("e", "e", delay_ms=60)
                self.assertTrue(wait_until(lambda: shown_notice(server, window) == "Einzelschritt aus", timeout=5),
                                "the shorter notice did not come")
                self.assertTrue(wait_until(lambda: not shown_notice(server, window), timeout=5),
                                "the notice did not go")
                # The picture runs again; soon nowhere is the notice's colour left.
                self.assertTrue(wait_until(lambda: color_count(server.screenshot(), NOTICE_BACKGROUND) == 0, timeout=5),
                                "a part of a notice stayed on the screen")
                hold_still(program, window)
                self.assert_screen_is_snapshot(server, program, 1, "after the notices")
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
