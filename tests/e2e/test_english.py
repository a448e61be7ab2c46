"""The program on an English desktop (LANGUAGE=en), as a class that speaks no German meets it:
the dialog is titled "Input" for both questions and is as wide as its English prompt makes it
(the prompt's width measured in the dialog's font by FreeType, through Pillow), y shows the
comparison body, the label is the English text as the program's own text layer draws it
(compared pixel for pixel with a picture of the same scene that the program makes without a
screen, which has no line of keys), and s answers
with "Picture saved: " and the file's path."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image, ImageFont

from harness import Program, XServer, find_window, shown_notice, wait_until, without_key_line

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
WIDTH, HEIGHT = 1024, 768
BOTTOM_LINE = (0, HEIGHT - 30, WIDTH, HEIGHT)  # help line and label; no figure comes this low
# The dialog's prompt font ("MS Sans Serif" is drawn with Liberation Sans, bold, 15 pixels) and
# its layout: as wide as the prompt and 70 pixels of margin, at least 344 pixels.
PROMPT_FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
PROMPTS = {"en": (" Eccentricity of the ellipse (0<=ex<1!) = ", "Compare with a circular orbit (y/n) ?"),
           "de": (" Exzentrizität der Ellipse (0<=ex<1!) = ",
                  "Soll mit kreisförmiger Bahn verglichen werden (j/n) ?")}


def dialog_width(prompt):
    return max(344, round(ImageFont.truetype(PROMPT_FONT, 15).getlength(prompt)) + 70)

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
    """Answers the open question, which must be titled Input, and confirms it; returns the
    dialog's width."""
    dialog = wait_until(lambda: find_window(server, "Input"), timeout=10)
    if not dialog:
        raise AssertionError("no question titled Input is open")
    width = program.geometry(dialog)[2]
    if text:
        program.keys("ctrl+a")
        program.type(text)
    program.keys("Return")
    time.sleep(0.5)
    return width


class EnglishTest(unittest.TestCase):
    def test_a_lesson_in_english(self):
        english = bottom_line_without_screen("en", "0,7")
        german = bottom_line_without_screen("de", "0,7")
        self.assertNotEqual(english.tobytes(), german.tobytes(), "the bottom line is not translated")
        with XServer(WIDTH, HEIGHT) as server:
            program = Program(server, EXECUTABLE)
            try:
                window = program.wait_for_window()
                widths = [ask(program, server, "0,7")]
                self.assertIsNone(find_window(server, "Eingabe"))
                widths.append(ask(program, server, "y"))
                for width, prompt, german_prompt in zip(widths, PROMPTS["en"], PROMPTS["de"]):
                    self.assertNotEqual(dialog_width(prompt), dialog_width(german_prompt))
                    self.assertAlmostEqual(width, dialog_width(prompt), delta=2, msg=prompt)
                self.assertTrue(wait_until(lambda: not find_window(server, "Input"), timeout=5))
                time.sleep(1.5)

                screen = server.screenshot()
                black = sum(1 for pixel in screen.crop((0, 40, WIDTH, HEIGHT - 60)).getdata()
                            if pixel == (0, 0, 0))
                self.assertGreater(black, 1500, "no band of comparison discs after answering y")
                # A picture has no line of keys: beside it, the label is the English text as
                # drawn (the line of keys itself is compared pixel for pixel offscreen).
                self.assertEqual(without_key_line(screen).crop(BOTTOM_LINE).tobytes(), english.tobytes(),
                                 "the label is not the English text as drawn")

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
