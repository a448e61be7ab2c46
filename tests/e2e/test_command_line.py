"""The command line through the real program: every kind of refusal, with its German message
and status 2, before any window system is asked (there is no display at all); a good command
line without a display gives a German message and status 1; and a good eccentricity, with a
point or with a comma, replaces the question and shows in the label as typed."""

import os
import subprocess
import sys
import time
import unittest

from harness import Program, XServer, find_window, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"

RANGE = "erwartet wird eine Zahl mit -1 < e < 1, zum Beispiel 0.5 oder 0,5."

# (arguments, text the message must hold)
REFUSALS = [
    (["1.5"], "Ungültige Exzentrizität „1.5“: " + RANGE),
    (["nan"], "Ungültige Exzentrizität „nan“: " + RANGE),
    (["0,5,1"], "Ungültige Exzentrizität „0,5,1“: " + RANGE),
    (["-1"], "Ungültige Exzentrizität „-1“: " + RANGE),
    # No digit before the exponent: no number.
    *[([junk], f"Ungültige Exzentrizität „{junk}“: " + RANGE)
      for junk in (".", ",", "-.", "+,", "e5", "E-985", ".e-6", ",e3")],
    (["0.99999999999999999"], "liegt so nahe bei 1, dass sie als Zahl auf 1 gerundet wird"),
    (["-0,99999999999999999"], "liegt so nahe bei -1, dass sie als Zahl auf -1 gerundet wird"),
    (["a\nb\x01c"], "„a\\nb\\x01c“"),
    ([b"0.5\xff".decode("utf-8", "surrogateescape")], "„0.5\\xFF“"),
    (["1" * 131071], "„" + "1" * 40 + "…“"),
    (["0.5", "0.6"], "Nur eine Exzentrizität ist erlaubt"),
    (["--zoom", "0"], "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „0“."),
    (["--zoom", "9", "0.5"], "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „9“."),
    (["0.5", "--zoom=x"], "--zoom verlangt eine ganze Zahl von 1 bis 8, nicht „x“."),
    (["0.5", "--zoom"], "Nach --zoom fehlt der Wert"),
    (["--farbe", "rot"], "„--farbe“ ist keine Option dieses Programms"),
    (["--steps", "10"], "--steps gilt nur zusammen mit --picture DATEI oder --animation DATEI."),
    (["--picture", "a.gif", "--animation", "b.gif"], "schließen einander aus"),
    (["--picture", "a.gif", "--steps", "-1"], "--steps verlangt eine ganze Zahl von 0 bis 1000000"),
    (["--picture", "a.gif", "--size", "100x100"], "--size verlangt BREITExHÖHE"),
    (["--animation", "a.gif", "--delay", "10"], "--delay verlangt eine Zahl von Millisekunden von 20"),
    (["--picture", "a.gif", "--zoom", "2"], "--zoom gilt nur für den Bildschirm"),
]


def without_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"):
        env.pop(name, None)
    return env


def run(arguments, env):
    return subprocess.run([EXECUTABLE, *arguments], env=env, capture_output=True, timeout=30)


def centre_of_yellow(image):
    """The mean position of the yellow pixels (the sun's disc), to the nearest pixel (the
    radius vector crosses the disc at a different angle in each shot), or None."""
    xs = ys = count = 0
    width = image.size[0]
    for i, (red, green, blue) in enumerate(image.getdata()):
        if red > 200 and green > 200 and blue < 128:
            xs += i % width
            ys += i // width
            count += 1
    return (round(xs / count), round(ys / count)) if count else None


class CommandLineTest(unittest.TestCase):
    def test_refusals_before_any_window_system(self):
        env = without_display()
        for arguments, expected in REFUSALS:
            with self.subTest(arguments=[a[:20] for a in arguments]):
                result = run(arguments, env)
                self.assertEqual(result.returncode, 2)
                message = result.stderr.decode("utf-8")
                self.assertIn(expected, message)
                self.assertTrue(message.startswith("orbiskop: "), message)
                self.assertEqual(message.count("\n"), 1, "the message is not one line")
                self.assertLess(len(message), 400)
                self.assertEqual(result.stdout, b"")

    def test_help_and_version_need_no_display(self):
        env = without_display()
        for arguments, expected in ((["--help"], "Aufruf: orbiskop"), (["0.5", "-h"], "--zoom N"),
                                    (["--version"], "orbiskop ")):
            result = run(arguments, env)
            self.assertEqual(result.returncode, 0, arguments)
            self.assertIn(expected, result.stdout.decode("utf-8"))

    def test_help_and_version_that_cannot_be_written_fail(self):
        # A full disk under the redirected output: status 1 and the reason, not a success.
        for arguments in (["--help"], ["--version"]):
            with self.subTest(arguments=arguments), open("/dev/full", "w") as full:
                result = subprocess.run([EXECUTABLE, *arguments], env=without_display(),
                                        stdout=full, stderr=subprocess.PIPE, timeout=30)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode(),
                                 "orbiskop: Die Ausgabe lässt sich nicht schreiben: "
                                 "der Datenträger ist voll.\n")

    def test_no_display_is_said_in_german(self):
        unused = without_display()
        unused["DISPLAY"] = ":8935"  # no server listens there
        for arguments, env in (([], without_display()), (["0,7"], without_display()),
                               (["0.5", "--zoom", "2"], unused)):
            with self.subTest(arguments=arguments, display=env.get("DISPLAY")):
                result = run(arguments, env)
                self.assertEqual(result.returncode, 1)
                message = result.stderr.decode("utf-8")
                self.assertIn("orbiskop: Keine Anzeige erreichbar", message)
                self.assertIn("DISPLAY", message)
                self.assertNotIn("qt.qpa", message)

    def test_window_options_that_cannot_work_are_named(self):
        with XServer(640, 480) as server:
            env = dict(server.env())  # DISPLAY names a server that answers
            cases = (
                (["-display", ":8935"], ["-display „:8935“)."], ["DISPLAY=", "DISPLAY ist nicht"]),
                (["-platform", "keine"], ["Die Fensterplattform „keine“ (von -platform) gibt es nicht",
                                          "xcb", "offscreen"], ["Keine Anzeige"]),
            )
            for arguments, expected, absent in cases:
                with self.subTest(arguments=arguments):
                    result = run(arguments, env)
                    self.assertEqual(result.returncode, 1)
                    message = result.stderr.decode("utf-8")
                    self.assertTrue(message.startswith("orbiskop: "), message)
                    self.assertEqual(message.count("\n"), 1, message)
                    for text in expected:
                        self.assertIn(text, message)
                    for text in absent:
                        self.assertNotIn(text, message)
                    self.assertNotIn("qt.qpa", message)

    def test_eccentricity_with_point_or_comma_replaces_the_question(self):
        shots = {}
        with XServer(1024, 768) as server:
            for argument in ("0.7", "0,7", "0.3"):
                program = Program(server, EXECUTABLE, args=["--no-notices", argument])
                try:
                    program.wait_for_window()
                    # Only the comparison question is asked.
                    self.assertTrue(wait_until(lambda: find_window(server, "Eingabe"), timeout=10))
                    program.keys("Return")
                    self.assertTrue(wait_until(lambda: not find_window(server, "Eingabe"), timeout=5))
                    time.sleep(1.0)
                    self.assertIsNone(find_window(server, "Eingabe"),
                                      f"{argument}: a second question came")
                    shots[argument] = server.screenshot()
                    program.keys("ctrl+c")
                    self.assertTrue(program.ended_within(2.0))
                finally:
                    program.stop()
        sun = {argument: centre_of_yellow(shot) for argument, shot in shots.items()}
        self.assertIsNotNone(sun["0.7"])
        self.assertEqual(sun["0.7"], sun["0,7"], "0,7 is not read as 0.7")
        self.assertNotEqual(sun["0.7"], sun["0.3"])
        # The label shows the argument as typed: point and comma differ there.
        label = (512, 700, 1024, 768)
        self.assertNotEqual(shots["0.7"].crop(label).tobytes(), shots["0,7"].crop(label).tobytes())


if __name__ == "__main__":
    unittest.main()
