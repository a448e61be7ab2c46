"""How long the temporary file of a large export lies beside its target, against the whole
run: programs side by side, interleaved rounds, medians. The folder is watched from outside
(scanned about every 0.2 ms), so a figure is good to a fraction of a millisecond; a
temporary file is every name other than the target that appears while the program runs, and
its time is the sum of the stretches in which one was there (a check before writing may make
one for a moment long before the file is written).
Run: /usr/bin/python3 bench/temp_file_lifetime.py before=OLD now=build/ci/orbiskop [rounds]"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

EXPORTS = {
    "picture 8000x8000, 800 steps": ["--picture", "bild.gif", "--size", "8000x8000"],
    "animation 1920x1080, 20000 steps, every 1": ["--animation", "bild.gif", "--steps", "20000",
                                                  "--every", "1"],
}


def one_run(executable, args, work):
    """Seconds of the whole run, and of the stretches in which a temporary file lay in the
    folder (None when none was seen); the names seen."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    for name in os.listdir(work):
        os.remove(os.path.join(work, name))
    start = time.monotonic()
    process = subprocess.Popen([executable, *args], cwd=work, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    lifetime = None
    names = set()
    before = time.monotonic()
    while process.poll() is None:
        temporary = [e.name for e in os.scandir(work) if e.name != args[1]]
        now = time.monotonic()
        if temporary:
            lifetime = (lifetime or 0.0) + (now - before)
            names.update(temporary)
        before = now
        time.sleep(0.0002)
    end = time.monotonic()
    if process.returncode != 0:
        raise SystemExit(f"{executable} {' '.join(args)}: status {process.returncode}")
    return end - start, lifetime, names


def main():
    variants = [a.split("=", 1) for a in sys.argv[1:] if "=" in a]
    rounds = int(next((a for a in sys.argv[1:] if "=" not in a), "5"))
    if not variants:
        variants = [("now", "build/ci/orbiskop")]
    results = {(v, e): ([], []) for v, _ in variants for e in EXPORTS}
    seen = {}
    with tempfile.TemporaryDirectory(prefix="orbiskop-bench-") as work:
        for _ in range(rounds):
            for export, args in EXPORTS.items():
                for variant, executable in variants:
                    total, lifetime, names = one_run(os.path.abspath(executable), args, work)
                    results[(variant, export)][0].append(total)
                    if lifetime is not None:
                        results[(variant, export)][1].append(lifetime)
                    seen.setdefault((variant, export), set()).update(names)
    for export in EXPORTS:
        print(export)
        for variant, _ in variants:
            totals, lifetimes = results[(variant, export)]
            life = (f"{1000 * statistics.median(lifetimes):8.1f} ms"
                    f" ({100 * statistics.median(lifetimes) / statistics.median(totals):4.1f} % of the run,"
                    f" seen in {len(lifetimes)} of {len(totals)})") if lifetimes else "never seen"
            print(f"  {variant:8s} run {1000 * statistics.median(totals):8.1f} ms,"
                  f" temporary file {life}")
        print()


if __name__ == "__main__":
    main()
