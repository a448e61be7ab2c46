"""Measures, for the real program under Xvfb at 1920 x 1080, how long after its window the
first question appears and how much memory the program holds then (its peak resident set),
for generated info texts of every kind: none, one that fits, 1 GB sparse, 10 MB of NUL, one
line of 10 MB, a million short lines, a pipe, /dev/zero through a link, a folder. Rounds run
the cases in turn; medians are printed. With a second executable (an anchor, say an earlier
build), each case runs with both, one after the other (not the 1 GB file, which an earlier
build reads whole).
Run: /usr/bin/python3 bench/question_delay_under_xvfb.py build/ci/orbiskop [ANCHOR] [ROUNDS]"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Program, XServer, find_window  # noqa: E402


def write_pieces(path, piece, total):
    with open(path, "wb") as f:
        written = 0
        while written < total:
            f.write(piece)
            written += len(piece)


def make(kind, path):
    if kind == "none":
        return
    if kind == "fits":
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(f"Aufgabe {i}: Miss die Fläche.\n" for i in range(20)))
    elif kind == "sparse_1GB":
        with open(path, "wb") as f:
            f.truncate(1 << 30)
    elif kind == "nul_10MB":
        with open(path, "wb") as f:
            f.truncate(10 << 20)
    elif kind == "one_line_10MB":
        write_pieces(path, b"x" * 65536, 10 << 20)
    elif kind == "short_lines_6MB":
        write_pieces(path, b"Zeile\n" * 10000, 6000000)
    elif kind == "fifo":
        os.mkfifo(path)
    elif kind == "dev_zero_link":
        os.symlink("/dev/zero", path)
    elif kind == "folder":
        os.mkdir(path)


def peak_memory_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def one_run(server, executable, kind, timeout=120.0):
    """Seconds from the window to the question (both seen by one fast poll), and the peak
    memory then; infinity when the question did not come within timeout."""
    program = Program(server, executable)
    try:
        make(kind, os.path.join(program.workdir, "orbiskop.txt"))
        window = None
        start = time.monotonic()
        while time.monotonic() - start < timeout:
            if program.process.poll() is not None:
                raise AssertionError(f"the program ended: {program.process.returncode}")
            if window is None and find_window(server, "orbiskop"):
                window = time.monotonic()
            if window is not None and find_window(server, "Eingabe"):
                return time.monotonic() - window, peak_memory_mb(program.process.pid)
        return float("inf"), peak_memory_mb(program.process.pid)
    finally:
        program.stop()


KINDS = ["none", "fits", "sparse_1GB", "nul_10MB", "one_line_10MB", "short_lines_6MB", "fifo",
         "dev_zero_link", "folder"]


def main():
    executables = [sys.argv[1] if len(sys.argv) > 1 else "build/ci/orbiskop"]
    if len(sys.argv) > 2 and sys.argv[2] != "-":
        executables.append(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    results = {}
    with XServer(1920, 1080) as server:
        for _ in range(rounds):
            for kind in KINDS:
                for executable in executables:
                    if kind == "sparse_1GB" and executable != executables[0]:
                        continue  # an earlier build reads it whole: gigabytes, minutes
                    results.setdefault((kind, executable), []).append(one_run(server, executable, kind))
    print(f"{'info text':18} {'program':30} {'question after [s]':>20} {'peak memory [MB]':>18}")
    for kind in KINDS:
        for executable in executables:
            runs = results.get((kind, executable))
            if runs is None:
                continue
            delay = statistics.median(r[0] for r in runs)
            memory = statistics.median(r[1] for r in runs)
            print(f"{kind:18} {executable[-30:]:30} {delay:20.3f} {memory:18.1f}")


if __name__ == "__main__":
    main()
