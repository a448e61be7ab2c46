"""The projector as a second screen: --screen 2, or the second screen's name, shows the picture
full screen on that screen, at its size, and leaves the first to the desktop; a screen that
does not exist is refused with status 2 and the list of those there are. Under X11 an X server
with two screens of different sizes stands for the desktop and the projector; under Wayland
weston with two outputs side by side."""

import sys
import unittest

from desktops import (Weston, WestonSession, answer_native, color_count, differing_pixels, keys_reach_the_picture,
                      notice_shown, settled, snapshot)
from harness import Program, XServer, answer_last, hold_still, shown_notice, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
SIZE = (1024, 768)
PROJECTOR = (800, 600)


class SecondScreenTest(unittest.TestCase):
    def test_the_picture_on_the_second_x_screen(self):
        with XServer(*SIZE, second_screen=PROJECTOR) as server:
            program = Program(server, EXECUTABLE, args=["--screen", "2", "0.5"])
            try:
                window = program.wait_for_window()
                answer_last(program, server, "n")
                hold_still(program, window)
                screen = server.screenshot(screen=1)
                picture = snapshot(program, 1)
                self.assertEqual(picture.size, PROJECTOR, "the picture is not the second screen's size")
                self.assertEqual(differing_pixels(screen, picture), 0, "the second screen does not show the picture")
                self.assertTrue(wait_until(lambda: not shown_notice(server, window), timeout=5))
                # The first screen shows nothing of the program: its root window's black.
                self.assertEqual(server.screenshot(screen=0).getcolors(), [(SIZE[0] * SIZE[1], (0, 0, 0))])
            finally:
                program.stop()

    def test_the_picture_on_the_second_wayland_output(self):
        with XServer(*Weston.server_size(*SIZE, outputs=2)) as server, Weston(server, *SIZE, outputs=2) as weston:
            session = WestonSession(weston, native=True)
            for screen in ("2", "SCREEN1"):
                with self.subTest(screen=screen):
                    program = Program(session, EXECUTABLE, args=["--screen", screen, "0.5"], env=session.env())
                    try:
                        self.run_on_the_second_output(program, session)
                    finally:
                        program.stop()
                    # The next run starts once this one's picture has gone from the second output.
                    self.assertTrue(wait_until(lambda: not self.mostly_white(self.halves(session.screenshot())[1]),
                                               timeout=10))

    @staticmethod
    def mostly_white(image):
        return color_count(image, (255, 255, 255)) > image.width * image.height // 2

    @staticmethod
    def halves(screen):
        return (screen.crop((0, 0, SIZE[0], SIZE[1])), screen.crop((SIZE[0], 0, 2 * SIZE[0], SIZE[1])))

    def run_on_the_second_output(self, program, session):
        answer_native(program, session, "n")
        self.assertEqual(keys_reach_the_picture(program), 1, "keys do not reach the picture")
        self.assertTrue(wait_until(lambda: not notice_shown(session), timeout=5), "the notice did not go")
        program.keys("e")  # single steps: the picture stands still
        self.assertTrue(wait_until(lambda: notice_shown(session), timeout=5), "e did not reach the picture")
        first, second = self.halves(wait_until(lambda: settled(session.screenshot), timeout=10))
        picture = snapshot(program, 2)
        self.assertEqual(picture.size, SIZE, "the picture is not the second output's size")
        self.assertEqual(differing_pixels(second, picture), 0, "the second output does not show the picture")
        self.assertFalse(self.mostly_white(first), "the first output shows the picture too")

    def test_a_screen_that_does_not_exist_is_refused_with_the_list(self):
        def refusal(screen, listed):
            return (f"orbiskop: --screen „{screen}“: diesen Bildschirm gibt es nicht. Es gibt: {listed}. "
                    "Gewählt wird mit der Nummer (1 ist der Hauptbildschirm) oder mit dem Namen.\n")

        def expect_refused(server, env, screen, listed):
            program = Program(server, EXECUTABLE, args=["--screen", screen, "0.5"], env=env)
            try:
                self.assertTrue(program.ended_within(10), "the program did not end")
                self.assertEqual(program.process.returncode, 2)
                self.assertEqual(program.output().decode("utf-8"), refusal(screen, listed))
            finally:
                program.stop()

        # X11 names each X screen "screen"; their numbers tell them apart.
        with XServer(*SIZE, second_screen=PROJECTOR) as server:
            for screen in ("3", "0", "HDMI-1"):
                with self.subTest(screen=screen):
                    expect_refused(server, server.env(), screen,
                                   "1 screen (1024 × 768, Hauptbildschirm), 2 screen (800 × 600)")
        # weston's third output holds the pointer (desktops.Weston).
        with XServer(*Weston.server_size(*SIZE, outputs=2)) as server, Weston(server, *SIZE, outputs=2) as weston:
            session = WestonSession(weston, native=True)
            with self.subTest(screen="4", native=True):
                expect_refused(session, session.env(), "4",
                               "1 screen0 (1024 × 768, Hauptbildschirm), 2 screen1 (1024 × 768), "
                               "3 screen2 (1024 × 768)")


if __name__ == "__main__":
    unittest.main()
