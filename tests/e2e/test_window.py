"""The program's window under a real X server: full screen, white, ended by Ctrl+C."""

import sys
import unittest

from harness import Program, XServer, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"


class WindowTest(unittest.TestCase):
    def test_covers_the_screen_and_ends_on_ctrl_c(self):
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE)
            try:
                window = program.wait_for_window()
                self.assertEqual(wait_until(lambda: program.geometry(window) == (0, 0, 1024, 768),
                                            timeout=5), True)
                self.assertEqual(program.geometry(window), (0, 0, 1024, 768))
                shot = wait_until(lambda: (s := server.screenshot()).getextrema() ==
                                  ((255, 255), (255, 255), (255, 255)) and s, timeout=5)
                self.assertTrue(shot, "the window is not all white")
                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(1.0), "Ctrl+C did not end the program")
                self.assertEqual(program.process.returncode, 0)
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
