"""Makes the screenshot that the AppStream metainfo shows, data/screenshots/orbiskop.png: the
program as built, in a private Xvfb screen of 1280 x 720, at eccentricity 0.7 with the
comparison body, paused after about two and a half revolutions.

    /usr/bin/python3 scripts/screenshot.py build/ci/orbiskop
"""

import os
import sys
import time

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

from harness import Program, XServer, answer, dialog_open, wait_until  # noqa: E402

STEPS_PER_REVOLUTION = 400


def main():
    executable = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/ci/orbiskop")
    target = os.path.join(SOURCE_DIR, "data", "screenshots", "orbiskop.png")
    with XServer(1280, 720) as server:
        program = Program(server, executable, args=["--no-notices", "0.7"])
        try:
            program.wait_for_window()
            answer(program, server, "j")
            if not wait_until(lambda: not dialog_open(server), timeout=5):
                raise SystemExit("the question did not close")
            program.keys(*["Right"] * 4)  # 16 ms a step down to 1 ms
            time.sleep(2.5 * STEPS_PER_REVOLUTION * 0.0015)
            program.keys("p")
            time.sleep(0.5)
            server.screenshot().save(target, optimize=True)
        finally:
            program.stop()
    print(target)


if __name__ == "__main__":
    main()
