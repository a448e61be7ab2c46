"""An info text that gives a read error, as a failing stick or share does: the error is shown
once, the questions come and the run goes on without the text; Ctrl+C ends the program while
the box shows. The read error is real: the text is a link to /proc/self/mem, whose first page
is never mapped, so reading it fails with EIO in the program itself."""

import os
import subprocess
import sys
import time
import unittest

from harness import Program, XServer, answer, answer_last, dialog_open, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"


def windows_named(server, name):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                            env=server.env(), capture_output=True, text=True)
    return result.stdout.split() if result.returncode == 0 else []


def read_error_available():
    try:
        fd = os.open("/proc/self/mem", os.O_RDONLY)
    except OSError:
        return False
    try:
        os.read(fd, 16)
        return False
    except OSError as error:
        return error.errno == 5
    finally:
        os.close(fd)


@unittest.skipUnless(read_error_available(), "no read error to be had from /proc/self/mem")
class UnreadableInfoTextTest(unittest.TestCase):
    def start(self, server):
        program = Program(server, EXECUTABLE)
        os.symlink("/proc/self/mem", os.path.join(program.workdir, "orbiskop.txt"))
        program.wait_for_window()
        # The box carries the program's name, as the main window does: a second such window.
        self.assertTrue(wait_until(lambda: len(windows_named(server, "orbiskop")) == 2, timeout=10),
                        "no error box came")
        self.assertFalse(dialog_open(server), "the question came before the box was closed")
        return program

    def test_shown_once_and_the_run_goes_on(self):
        with XServer(1024, 768) as server:
            for key in ("Return", "Escape"):
                with self.subTest(key=key):
                    program = self.start(server)
                    try:
                        program.keys(key)
                        answer(program, server, "0,7")
                        answer_last(program, server, "n")
                        time.sleep(1.0)
                        self.assertEqual(len(windows_named(server, "orbiskop")), 1,
                                         "the error box came back")
                        # A new input reads the text again, without a second box.
                        program.keys("Escape")
                        answer(program, server, "")
                        answer(program, server, "n")
                        time.sleep(1.0)
                        self.assertEqual(len(windows_named(server, "orbiskop")), 1)
                        program.keys("ctrl+c")
                        self.assertTrue(program.ended_within(2.0), "Ctrl+C did not end the program")
                        self.assertEqual(program.process.returncode, 0)
                    finally:
                        program.stop()

    def test_ctrl_c_while_the_box_shows(self):
        with XServer(800, 600) as server:
            program = self.start(server)
            try:
                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(2.0), "Ctrl+C did not end the program")
                self.assertEqual(program.process.returncode, 0)
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
