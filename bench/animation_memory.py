"""Peak memory of an animation export: the resident set's peak (ru_maxrss of the finished
child) of `--animation --steps 100000 --every 1` at 1920 x 1080 beside its anchor, the same
with `--steps 800`, interleaved rounds, medians. Goal: the long run at most 1.5 times the
anchor, so that memory stays bounded whatever the number of frames.
Run: /usr/bin/python3 bench/animation_memory.py build/ci/orbiskop [rounds] [steps]"""

import os
import statistics
import subprocess
import sys
import tempfile
import time


def peak_rss_mb(executable, args, work, env):
    start = time.monotonic()
    child = subprocess.Popen([executable, *args], cwd=work, env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        raise SystemExit(f"{args}: exit status {status}")
    return usage.ru_maxrss / 1024, time.monotonic() - start


def main():
    executable = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/ci/orbiskop")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    steps = sys.argv[3] if len(sys.argv) > 3 else "100000"
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    runs = {
        "anchor: --steps 800 --every 1": ["--animation", "a.gif", "--steps", "800", "--every", "1"],
        f"--steps {steps} --every 1": ["--animation", "b.gif", "--steps", steps, "--every", "1"],
    }
    memory = {name: [] for name in runs}
    seconds = {name: [] for name in runs}
    with tempfile.TemporaryDirectory(prefix="orbiskop-bench-") as work:
        for _ in range(rounds):
            for name, args in runs.items():
                mb, took = peak_rss_mb(executable, [*args, "--size", "1920x1080"], work, env)
                memory[name].append(mb)
                seconds[name].append(took)
        sizes = {name: os.path.getsize(os.path.join(work, args[1])) for name, args in runs.items()}
    anchor = statistics.median(memory[next(iter(runs))])
    for name in runs:
        peak = statistics.median(memory[name])
        print(f"{name:32s} peak RSS median {peak:8.1f} MB  ({peak / anchor:5.2f} x anchor)"
              f"  {statistics.median(seconds[name]):6.1f} s  {sizes[name] / 1e6:7.2f} MB file")


if __name__ == "__main__":
    main()
