"""At the slowest speed, 4096 ms a step, keys are still taken at once: keys typed during a
step's wait all act, one per step and in their order, no step comes early, and Ctrl+C ends
the program within 100 ms."""

import os
import sys
import time
import unittest

from harness import Program, XServer, find_window, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
SLOWEST = 4.096  # seconds a step


class SlowestSpeedTest(unittest.TestCase):
    def test_keys_during_long_waits(self):
        with XServer(800, 600) as server:
            program = Program(server, EXECUTABLE, args=["0.5"])
            try:
                program.wait_for_window()
                self.assertTrue(wait_until(lambda: find_window(server, "Eingabe"), timeout=10))
                program.keys("Return")  # no comparison body
                self.assertTrue(wait_until(lambda: not find_window(server, "Eingabe"), timeout=5))

                def snapshot(number):
                    return os.path.exists(os.path.join(program.workdir, f"orbiskop{number:02}.gif"))

                # Eight left arrows double the wait from 16 ms to 4096 ms, one a step; the s
                # behind them is taken by the step after the first 4096 ms wait and marks
                # the start of the next one.
                program.keys(*["Left"] * 8, "s")
                self.assertTrue(wait_until(lambda: snapshot(1), timeout=20), "no first snapshot")
                marked = time.monotonic()
                program.keys("s", "Escape")

                time.sleep(SLOWEST / 2)
                self.assertFalse(snapshot(2), "a step came inside the wait")
                self.assertTrue(wait_until(lambda: snapshot(2), timeout=SLOWEST + 2),
                                "the s typed during the wait was lost")
                second = time.monotonic()
                self.assertGreater(second - marked, SLOWEST - 0.5)
                # Esc was queued behind s: it asks again one step later, not sooner.
                self.assertTrue(wait_until(lambda: find_window(server, "Eingabe"),
                                           timeout=SLOWEST + 2), "the Esc typed during the wait was lost")
                self.assertGreater(time.monotonic() - second, SLOWEST - 0.5)
                program.keys("Return")
                self.assertTrue(wait_until(lambda: not find_window(server, "Eingabe"), timeout=5))

                time.sleep(0.5)  # inside the first wait of the new scene
                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(0.1), "Ctrl+C took more than 100 ms")
                self.assertEqual(program.process.returncode, 0)
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
