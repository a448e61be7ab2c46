"""Measures the real program's processor use while it animates under Xvfb: ten seconds at
the start speed (16 ms wait per step) and ten seconds at the fastest (1 ms), read from
/proc. Run: /usr/bin/python3 bench/cpu_under_xvfb.py build/ci/orbiskop"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Program, XServer  # noqa: E402

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def measure(program, seconds=10.0):
    start_cpu, start = cpu_seconds(program.process.pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(program.process.pid) - start_cpu) / (time.monotonic() - start)


def main():
    executable = sys.argv[1] if len(sys.argv) > 1 else "build/ci/orbiskop"
    with XServer(1920, 1080) as server:
        program = Program(server, executable, args=["0.5"])
        try:
            program.wait_for_window()
            time.sleep(1.0)
            program.type("n")
            program.keys("Return")
            time.sleep(2.0)
            print(f"StepDelay 16: {100 * measure(program):.1f} % of one processor")
            program.keys("Right", "Right", "Right", "Right")
            time.sleep(1.0)
            print(f"StepDelay 1:  {100 * measure(program):.1f} % of one processor")
        finally:
            program.stop()


if __name__ == "__main__":
    main()
