"""The program on an English desktop (LANGUAGE=en), as a class that speaks no German meets it:
the dialog is titled "Input" for both questions, y shows the comparison body, the help line and
the label are the English texts as the program's own text layer draws them (compared pixel for
pixel with a picture of the same scene that the program makes without a screen), and s answers
with "Picture saved: " and the file's path."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

from harness import Program, XServer, find_window, shown_notice, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
WIDTH, HEIGHT = 1024, 768
BOTTOM_LINE = (0, HEIGHT - 30, WIDTH, HEIGHT)  # help line and label; no figure comes this low

for name in ("LC_ALL", "LC_MESSAGES", "LANG"):
    os.environ.pop(name, None)
os.environ["LANGUAGE"] = "en"


def bottom_line_without_screen(language, eccentricity):
    """The bottom line of the scene as the program draws it without a screen, in language."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "scene.gif")
        subprocess.run([EXECUTABLE, "--lang", language, "--picture", path, "--steps", "0",
                        "--size", f"{WIDTH}x{HEIGHT}", eccentricity], check=True, timeout=30)
        with Image.open(path) as picture:
            return picture.convert("RGB").crop(BOTTOM_LINE)


def ask(program, server, text):
    """Answers the open question, which must be titled Input, and confirms it."""
    if not wait_until(lambda: find_window(server, "Input"), timeout=10):
        raise AssertionError("no question titled Input is open")
    if text:
        program.keys("ctrl+a")
        program.type(text)
    program.keys("Return")
    time.sleep(0.5)


class EnglishTest(unittest.TestCase):
    def test_a_lesson_in_english(self):
        english = bottom_line_without_screen("en", "0,7")
        german = bottom_line_without_screen("de", "0,7")
        self.assertNotEqual(english.tobytes(), german.tobytes(), "the bottom line is not translated")
        with XServer(WIDTH, HEIGHT) as server:
            program = Program(server, EXECUTABLE)
            try:
                window = program.wait_for_window()
                ask(program, server, "0,7")
                self.assertIsNone(find_window(server, "Eingabe"))
                ask(program, server, "y")
                self.assertTrue(wait_until(lambda: not find_window(server, "Input"), timeout=5))
                time.sleep(1.5)

                screen = server.screenshot()
                black = sum(1 for pixel in screen.crop((0, 40, WIDTH, HEIGHT - 60)).getdata()
                            if pixel == (0, 0, 0))
                self.assertGreater(black, 1500, "no band of comparison discs after answering y")
                self.assertEqual(screen.crop(BOTTOM_LINE).tobytes(), english.tobytes(),
                                 "help line and label are not the English texts as drawn")

                program.keys("s")
                saved = "Picture saved: "
                notice = wait_until(lambda: (shown_notice(server, window) or "").startswith(saved)
                                    and shown_notice(server, window), timeout=5)
                self.assertTrue(notice, f"no English notice after s: {shown_notice(server, window)!r}")
                self.assertEqual(notice[len(saved):], os.path.join(program.workdir, "orbiskop01.gif"))
                self.assertTrue(os.path.isfile(notice[len(saved):]))

                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(2.0))
                self.assertEqual(program.process.returncode, 0)
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
