"""Notices as the class sees them: after s the notice over the picture names the snapshot's
file by its absolute path, the file is there, and the snapshot holds the picture alone; a
notice that replaces another shows the new text, and once it is gone the picture is whole."""

import os
import sys
import time
import unittest

from PIL import Image

from harness import Program, XServer, answer_last, hold_still, shown_notice, snapshot_pixels, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
SAVED = "Bild gespeichert: "
NOTICE_BACKGROUND = (255, 255, 225)


class NoticeTest(unittest.TestCase):
    def test_notice_after_s_names_the_file(self):
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE, args=["0.5"])
            try:
                window = program.wait_for_window()
                answer_last(program, server, "n")
                # Single steps hold the picture still; their notice comes and goes first.
                hold_still(program, window)
                screen = server.screenshot()

                program.keys("s")
                notice = wait_until(lambda: (shown_notice(server, window) or "").startswith(SAVED)
                                    and shown_notice(server, window), timeout=5)
                self.assertTrue(notice, "no notice after s")
                path = notice[len(SAVED):]
                self.assertTrue(os.path.isabs(path), path)
                self.assertTrue(os.path.isfile(path), f"the notice names no file: {path}")
                self.assertEqual(os.path.realpath(path),
                                 os.path.realpath(os.path.join(program.workdir, "orbiskop01.gif")))

                # On the screen in its own plain color, which the picture never holds.
                shown = server.screenshot().getcolors(1 << 24)
                self.assertIn(NOTICE_BACKGROUND, [color for _, color in shown])
                with Image.open(path) as snapshot:
                    self.assertEqual(snapshot.convert("RGB").tobytes(), screen.tobytes(),
                                     "the snapshot differs from the picture")
            finally:
                program.stop()

    def test_a_notice_replaced_and_gone_leaves_the_picture_whole(self):
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE, args=["0.5"])
            try:
                window = program.wait_for_window()
                answer_last(program, server, "n")
                hold_still(program, window)

                def notice_ends(end):
                    return wait_until(lambda: (shown_notice(server, window) or "").endswith(end), timeout=5)

                # In single steps each key also makes a step, after its snapshot.
                program.keys("s")
                self.assertTrue(notice_ends("01.gif"))
                program.keys("s")
                self.assertTrue(notice_ends("02.gif"), "the second notice did not replace the first")
                shown = server.screenshot().getcolors(1 << 24)
                self.assertIn(NOTICE_BACKGROUND, [color for _, color in shown])
                self.assertTrue(wait_until(lambda: not shown_notice(server, window), timeout=5),
                                "the notice stayed")
                time.sleep(0.3)
                screen = server.screenshot()

                self.assertTrue(snapshot_pixels(program, 3) == screen.tobytes(),
                                "the picture where the notice was differs from the snapshot")
            finally:
                program.stop()

    def test_no_notices_shows_none(self):
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE, args=["--no-notices", "0.5"])
            try:
                window = program.wait_for_window()
                answer_last(program, server, "n")
                program.keys("s", "e", "Left")
                path = os.path.join(program.workdir, "orbiskop01.gif")
                self.assertTrue(wait_until(lambda: os.path.exists(path), timeout=5))
                self.assertFalse(wait_until(lambda: shown_notice(server, window), timeout=1.5),
                                 "a notice showed")
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
