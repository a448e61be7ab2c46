"""The display as it may fail a class: the X server (or the Wayland compositor) ending under
the running program is told on the standard error in the language of the run, status 1; a
display of fewer than 15 bits per pixel is refused before any window opens, naming its colour
depth, status 1 (Qt's line edit crashed in the first question there), while 15 and 16 bits
work."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from harness import Program, XServer, answer_last, find_window, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"

LOST = {"de": "orbiskop: Die Verbindung zur Anzeige ist abgebrochen: der X-Server oder der Compositor "
              "läuft nicht mehr. Das Programm endet.",
        "en": "orbiskop: The connection to the display broke off: the X server or the compositor is no "
              "longer running. The program ends."}


def first_line(program):
    return program.output().decode("utf-8", "replace").split("\n", 1)[0]


class DisplayLossTest(unittest.TestCase):
    def check_told(self, program, language):
        self.assertTrue(program.ended_within(10), "the program went on without its display")
        self.assertEqual(program.process.returncode, 1, program.output())
        self.assertEqual(first_line(program), LOST[language])

    def test_the_x_server_ending_under_the_program_is_told(self):
        # (stage, language): in the running orbit, and with the first question open.
        for stage, language in (("orbit", "de"), ("question", "en")):
            with self.subTest(stage=stage, language=language):
                with XServer(1024, 768) as server:
                    args = ["0.5"] if stage == "orbit" else ["--lang", language]
                    program = Program(server, EXECUTABLE, args=args)
                    try:
                        program.wait_for_window()
                        if stage == "orbit":
                            answer_last(program, server, "n")
                            time.sleep(1.0)  # some 60 steps
                        else:
                            question = {"de": "Eingabe", "en": "Input"}[language]
                            self.assertTrue(wait_until(lambda: find_window(server, question), timeout=10))
                        server.process.kill()
                        server.process.wait(timeout=10)
                        self.check_told(program, language)
                    finally:
                        program.stop()

    @unittest.skipUnless(shutil.which("weston") and glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so"),
                         "needs weston and Qt's Wayland platform (qt6-wayland)")
    def test_the_compositor_ending_under_the_program_is_told(self):
        runtime = tempfile.mkdtemp(prefix="orbiskop-wayland-")
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="orbiskop-test", QT_QPA_PLATFORM="wayland")
        env.pop("DISPLAY", None)
        compositor = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=orbiskop-test",
                                       "--width=1024", "--height=768"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        workdir = tempfile.mkdtemp(prefix="orbiskop-e2e-")
        try:
            self.assertTrue(wait_until(lambda: os.path.exists(os.path.join(runtime, "orbiskop-test")), timeout=10))
            with open(os.path.join(workdir, "output.txt"), "wb") as log:
                program = subprocess.Popen([os.path.abspath(EXECUTABLE), "0.5"], cwd=workdir, env=env,
                                           stdout=log, stderr=subprocess.STDOUT)
            try:
                time.sleep(2.0)  # connected, the question shown
                self.assertIsNone(program.poll(), "the program did not run under the compositor")
                compositor.kill()
                compositor.wait(timeout=10)
                self.assertEqual(program.wait(timeout=10), 1)
            finally:
                if program.poll() is None:
                    program.kill()
                    program.wait()
            with open(os.path.join(workdir, "output.txt"), "rb") as log:
                self.assertEqual(log.read().decode("utf-8", "replace").split("\n", 1)[0], LOST["de"])
        finally:
            if compositor.poll() is None:
                compositor.kill()
                compositor.wait()
            shutil.rmtree(runtime, ignore_errors=True)
            shutil.rmtree(workdir, ignore_errors=True)

    def test_a_display_of_too_few_colours_is_refused_before_any_window(self):
        with XServer(1024, 768, depth=8) as server:
            program = Program(server, EXECUTABLE, args=["0.5"])
            try:
                self.assertTrue(program.ended_within(10))
                self.assertEqual(program.process.returncode, 1, program.output())
                self.assertEqual(first_line(program),
                                 "orbiskop: Die Anzeige hat eine Farbtiefe von 8 Bit je Pixel; das Fenster "
                                 "braucht mindestens 15 Bit. Ein Bild ohne Bildschirm schreibt orbiskop "
                                 "--picture DATEI.gif.")
            finally:
                program.stop()

    def test_fifteen_and_sixteen_bits_run(self):
        for depth in (15, 16):
            with self.subTest(depth=depth), XServer(1024, 768, depth=depth) as server:
                program = Program(server, EXECUTABLE, args=["0.5"])
                try:
                    program.wait_for_window()
                    answer_last(program, server, "n")
                    time.sleep(0.5)
                    self.assertIsNone(program.process.poll(), program.output())
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main()
