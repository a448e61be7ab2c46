"""Under weston, a Wayland compositor: the program as an X client of Xwayland and natively on
Wayland. The window covers the screen, keys reach it after the questions without a click (they
went nowhere until the picture was clicked), notices come and go, and the screen as weston grabs
it is the program's snapshot, also after windows passed over it."""

import sys
import unittest

from desktops import (Weston, WestonSession, answer_native, differing_pixels, keys_reach_the_picture, notice_shown,
                      screen_and_snapshot)
from harness import Program, XServer, answer_last, cover_for_a_moment, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
SIZE = (1024, 768)


class WestonTest(unittest.TestCase):
    def test_start_keys_notices_and_uncovering(self):
        for native in (True, False):
            with self.subTest(native=native), XServer(*Weston.server_size(*SIZE)) as server, \
                    Weston(server, *SIZE) as weston:
                session = WestonSession(weston, native)
                program = Program(session, EXECUTABLE, args=["0.5"], env=session.env())
                try:
                    self.run_lesson(program, session, native)
                finally:
                    program.stop()

    def run_lesson(self, program, session, native):
        if native:
            answer_native(program, session, "n")
        else:
            window = program.wait_for_window()
            self.assertTrue(wait_until(lambda: program.geometry(window) == (0, 0, *SIZE), timeout=5),
                            "the window does not cover the screen")
            answer_last(program, session, "n")

        # No click: the keys reach the picture.
        self.assertEqual(keys_reach_the_picture(program), 1, "keys do not reach the picture")
        self.assertTrue(wait_until(lambda: not notice_shown(session), timeout=5), "the notice did not go")
        program.keys("e")
        self.assertTrue(wait_until(lambda: notice_shown(session), timeout=5), "e did not reach the picture")
        self.assertTrue(wait_until(lambda: not notice_shown(session), timeout=5), "the notice did not go")

        def screen_is_snapshot(number, what):
            screen, picture = screen_and_snapshot(session, program, number)
            self.assertEqual(picture.size, SIZE)
            self.assertEqual(differing_pixels(screen, picture), 0, f"the screen differs from the snapshot {what}")

        # The whole screen is the picture: no panel, no frame of the questions.
        screen_is_snapshot(2, "after the questions")
        cover_for_a_moment(session, (60, 60, 300, 300), (500, 300, 300, 300), unmanaged=True)
        # weston gives the keyboard to nobody when they close, as when another program's window
        # closes; a click on the picture (which does nothing there) gives it back.
        session.weston.click(SIZE[0] // 2, SIZE[1] // 2)
        screen_is_snapshot(3, "after two windows passed over it")


if __name__ == "__main__":
    unittest.main()
