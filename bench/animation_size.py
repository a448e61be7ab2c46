"""Animation size against an optimizer: for a few animations, the program's file, what
`gifsicle -O3` makes of it and how much that saves, with the time of the export and of
gifsicle's run beside it (processor time, interleaved rounds, medians). With a second program given (an
earlier build), its export is timed and its file measured in the same rounds, the anchor
of "how much slower". Goals: gifsicle saves at most 3 % of the default animation
(1024 x 768, 800 steps); the export at most 2 times the earlier build's time.
Run: /usr/bin/python3 bench/animation_size.py build/ci/orbiskop [rounds] [EARLIER_BUILD]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile

RUNS = {
    "default, 1024x768": ["--size", "1024x768"],
    "default, 1920x1080, comparison": ["--compare"],
    "640x480, --every 3, 0,9": ["--size", "640x480", "--steps", "300", "--every", "3", "0,9"],
}


def timed(command, work, env):
    """The processor time (user and system) of the finished command: on a shared machine
    far steadier than the wall time."""
    child = subprocess.Popen(command, cwd=work, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        raise SystemExit(f"{command}: exit status {status}")
    return usage.ru_utime + usage.ru_stime


def main():
    executable = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/ci/orbiskop")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    earlier = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    gifsicle = shutil.which("gifsicle")
    if gifsicle is None:
        raise SystemExit("gifsicle is not installed (scripts/setup.sh --tests)")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    programs = {"now": executable, **({"earlier": earlier} if earlier else {})}
    times = {(name, who): [] for name in RUNS for who in [*programs, "gifsicle"]}
    with tempfile.TemporaryDirectory(prefix="orbiskop-bench-") as work:
        for _ in range(rounds):
            for k, (name, args) in enumerate(RUNS.items()):
                for who, program in programs.items():
                    out = f"{who}{k}.gif"
                    times[(name, who)].append(timed([program, "--animation", out, *args], work, env))
                times[(name, "gifsicle")].append(
                    timed([gifsicle, "-O3", f"now{k}.gif", "-o", f"opt{k}.gif"], work, env))
        for k, name in enumerate(RUNS):
            size = os.path.getsize(os.path.join(work, f"now{k}.gif"))
            optimized = os.path.getsize(os.path.join(work, f"opt{k}.gif"))
            line = (f"{name:32s} ours {size:9d} B  gifsicle -O3 of it {optimized:9d} B"
                    f" (saves {100 * (size - optimized) / size:5.2f} %)"
                    f"  export {1000 * statistics.median(times[(name, 'now')]):7.1f} ms"
                    f"  gifsicle {1000 * statistics.median(times[(name, 'gifsicle')]):7.1f} ms")
            if earlier:
                before = os.path.getsize(os.path.join(work, f"earlier{k}.gif"))
                ratio = statistics.median(times[(name, "now")]) / statistics.median(times[(name, "earlier")])
                line += (f"  | earlier build {before:9d} B,"
                         f" {1000 * statistics.median(times[(name, 'earlier')]):7.1f} ms ({ratio:4.2f} x)")
            print(line)


if __name__ == "__main__":
    main()
