"""The whole program as a user meets it: info text, questions, animation, a snapshot that
shows exactly what the screen shows, new input with Esc, and Ctrl+C."""

import os
import subprocess
import sys
import time
import unittest

from PIL import Image

from harness import Program, XServer, answer, answer_last, dialog_open, shown_notice, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
INFO_TEXT = "Aufgabe für die Klasse: Beobachte die Flächen!\nÄußerst wichtig: Größe öfter prüfen.\n"


def non_white_pixels(image, box):
    region = image.crop(box)
    return sum(1 for pixel in region.getdata() if pixel != (255, 255, 255))


class ProgramTest(unittest.TestCase):
    def test_a_lesson(self):
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE)
            try:
                with open(os.path.join(program.workdir, "orbiskop.txt"), "w", encoding="utf-8") as f:
                    f.write(INFO_TEXT)
                # The text file is looked for at the start, which waits for the window.
                window = program.wait_for_window()
                self.assertTrue(wait_until(lambda: dialog_open(server), timeout=10),
                                "the eccentricity question did not come")
                shot = server.screenshot()
                self.assertGreater(non_white_pixels(shot, (0, 0, 1024, 40)), 200,
                                   "the info text is not listed at the top")

                answer(program, server, "0,7")
                answer(program, server, "j")
                self.assertTrue(wait_until(lambda: not dialog_open(server), timeout=5))
                time.sleep(1.5)

                # Single steps: the screen stands still, so it must equal the snapshot.
                program.keys("e")
                self.assertTrue(wait_until(lambda: shown_notice(server, window), timeout=2),
                                "no notice for single steps")
                # The notice lies over the picture: the screen equals the picture once it is gone.
                self.assertTrue(wait_until(lambda: not shown_notice(server, window), timeout=5),
                                "the notice did not go")
                screen = server.screenshot()
                program.keys("s")
                snapshot_path = os.path.join(program.workdir, "orbiskop01.gif")
                self.assertTrue(wait_until(lambda: os.path.exists(snapshot_path), timeout=10),
                                "no snapshot was written")
                with Image.open(snapshot_path) as snapshot:
                    self.assertEqual(snapshot.format, "GIF")
                    self.assertEqual(snapshot.size, (1024, 768))
                    self.assertEqual(snapshot.convert("RGB").tobytes(), screen.tobytes(),
                                     "the snapshot differs from the screen")
                black = sum(1 for pixel in screen.crop((0, 40, 1024, 700)).getdata()
                            if pixel == (0, 0, 0))
                self.assertGreater(black, 1500, "no band of comparison discs after answering j")
                labelled = non_white_pixels(screen, (0, 700, 1024, 768))
                self.assertGreater(labelled, 500, "help line and label are missing")

                # New input: the question comes again, preset with the last answer.
                program.keys("Escape")
                answer(program, server, "")
                answer_last(program, server, "n")
                time.sleep(0.5)
                program.keys("s")
                self.assertTrue(wait_until(
                    lambda: os.path.exists(os.path.join(program.workdir, "orbiskop02.gif")),
                    timeout=10), "the snapshot count did not go on across Esc")

                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(1.0), "Ctrl+C did not end the program")
                self.assertEqual(program.process.returncode, 0)
            finally:
                program.stop()

    def test_bad_argument_opens_no_window(self):
        with XServer(800, 600) as server:
            for argument in ("1.5", "abc", "-1", "nan"):
                result = subprocess.run([EXECUTABLE, argument], env=server.env(),
                                        capture_output=True, timeout=20)
                self.assertEqual(result.returncode, 2, argument)
                message = result.stderr.decode("utf-8")
                self.assertIn(argument, message)
                self.assertIn("-1 < e < 1", message)
                self.assertFalse(dialog_open(server))

    def test_help_and_version(self):
        help_text = subprocess.run([EXECUTABLE, "--help"], capture_output=True, timeout=20)
        self.assertEqual(help_text.returncode, 0)
        self.assertIn("Aufruf: orbiskop", help_text.stdout.decode("utf-8"))
        version = subprocess.run([EXECUTABLE, "--version"], capture_output=True, timeout=20)
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout.decode(), r"^orbiskop \d+\.\d+\.\d+")


if __name__ == "__main__":
    unittest.main()
