"""Times whole runs of the program making pictures and animations without a display (the
Qt start, the steps and the file), interleaved, and prints medians and file sizes beside
their anchor, the picture of 0 steps (the start and one file). Goals: the picture of 800
steps at 1920 x 1080 well under a second, and under 0.2 s with the swept areas (beside the
same picture without them); the default animation at 1024 x 768 at most 3 MB and 2 s, at
1920 x 1080 at most 6 MB.
Run: /usr/bin/python3 bench/headless_wall.py build/ci/orbiskop [rounds]"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = {
    "anchor: picture, 0 steps, 1920x1080": ["--picture", "a.gif", "--steps", "0"],
    "picture, 800 steps, 1920x1080": ["--picture", "b.gif"],
    "picture, 800 steps, 1920x1080, comparison": ["--picture", "c.gif", "--compare"],
    "picture, 800 steps, 1920x1080, areas": ["--picture", "g.gif", "--areas"],
    "animation, defaults, 1024x768": ["--animation", "d.gif", "--size", "1024x768"],
    "animation, defaults, 1920x1080": ["--animation", "e.gif"],
    "animation, defaults, 1920x1080, comparison": ["--animation", "f.gif", "--compare"],
    "animation, defaults, 1920x1080, areas": ["--animation", "h.gif", "--areas"],
}


def main():
    executable = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/ci/orbiskop")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    times = {name: [] for name in RUNS}
    with tempfile.TemporaryDirectory(prefix="orbiskop-bench-") as work:
        for _ in range(rounds):
            for name, args in RUNS.items():
                start = time.monotonic()
                subprocess.run([executable, *args], cwd=work, env=env, check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                times[name].append(time.monotonic() - start)
        for name, args in RUNS.items():
            size = os.path.getsize(os.path.join(work, args[1]))
            print(f"{name:46s} median {1000 * statistics.median(times[name]):7.1f} ms"
                  f"  (min {1000 * min(times[name]):6.1f})  {size / 1e6:6.3f} MB")


if __name__ == "__main__":
    main()
