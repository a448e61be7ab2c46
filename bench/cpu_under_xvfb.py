"""Measures the real program under Xvfb at 1920 x 1080, each figure beside its goal:
processor use at the start speed (16 ms wait per step), the step rate at 16 ms and at 1 ms,
and the processor use while paused and while waiting in single-step mode (10 s each); at 16 ms
also the X server's processor use (Xvfb's own, from /proc), the sum of both, the bytes the
program sends the X server per step (what it writes, from /proc/PID/io: in a sound run it
writes nothing but its requests to the X server) and the threads it starts while animating
(Qt's pool threads, which a repaint should not wake).

At 16 ms the figures cover two whole revolutions from the start of the third, what a sampler
of the running program sees: a step's cost goes with the radius vector's length, so a window
of fixed seconds early in the run weighs parts of the orbit unevenly and includes the first
revolutions, which differ from all later ones. The question is answered once it has the
focus (keys typed before would go to the window beneath).

The step rate is counted by the program itself: its step counter (Orbiskop::StepCount) is read
from the running process's memory (/proc/PID/mem at the address nm gives for the symbol, moved
by where the executable is loaded), which neither stops nor slows the program. The executable
must therefore keep its symbols (any build of this tree does; an installed, stripped one not).

Several programs (or one with different environments, screens or options) are measured side
by side: round after round, each variant in turn, and the medians are printed. A variant's
settings are environment variables, and three of the program's run: screen=WxH (1920x1080
unless given), args=OPTIONS (blank-separated, before the eccentricity) and kind=anchor, which
runs a bare Qt program instead (bench/anchors/repaint_window.cpp, built as
build/ci/bench/anchor_repaint_window: a square moved and repainted every 16 ms), measured at
16 ms only, its steps counted as 1000/16 a second.

With --together the variants of a round run at the same time, each with an X server of its
own, rather than one after the other: on a shared machine whose speed wanders from minute to
minute, two variants compared within one round then met the same conditions. The last two lines
give each variant's CPU at 16 ms, and its program + X server at 16 ms, as a multiple of the
first's, the median of the rounds' own ratios.

Run:  /usr/bin/python3 bench/cpu_under_xvfb.py [--rounds N] [--together] [LABEL=EXECUTABLE[,SETTING=VALUE...]] ...
      e.g. before=/tmp/orbiskop-old now=build/ci/orbiskop now-noshm=build/ci/orbiskop,QT_XCB_NO_MITSHM=1
           4k-zoom2=build/ci/orbiskop,screen=3840x2160 4k-native=build/ci/orbiskop,screen=3840x2160,args=--zoom 1
           bare=build/ci/bench/anchor_repaint_window,kind=anchor,QT_XCB_NO_MITSHM=1
Without variants it measures build/ci/orbiskop."""

import os
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Program, XServer, answer_last  # noqa: E402

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
WINDOW = 10.0  # seconds per figure
REVOLUTION = 400  # steps (Orbiskop::StepsPerRevolution)
SETTLED_REVOLUTIONS = 2  # revolutions before the run repeats itself
AT16_REVOLUTIONS = 2  # whole revolutions measured at StepDelay 16 (some 13 s)

# figure name, unit, goal text, test of the goal
FIGURES = [
    ("CPU at StepDelay 16", "% of one core", "at most 2 %", lambda v: v <= 2.0),
    ("X server CPU at StepDelay 16", "% of one core", "(no goal)", lambda v: True),
    ("program + X server at 16", "% of one core", "at most 3 %", lambda v: v <= 3.0),
    # The pixels one step changes are a property of the picture: 4.8 KB at 1920 x 1080 and
    # e = 0.5 (bench_repaint_region counts them).
    ("bytes to the X server per step", "bytes", "at most 4 x 4.8 KB", lambda v: v <= 4 * 4763),
    ("threads started at 16", "threads", "none", lambda v: v == 0),
    ("steps/s at StepDelay 16", "steps/s", "at least 60.6", lambda v: v >= 60.6),
    ("steps/s at StepDelay 1", "steps/s", "at least 850", lambda v: v >= 850),
    ("CPU at StepDelay 1", "% of one core", "(no goal)", lambda v: True),
    ("CPU while paused", "% of one core", "at most 0.2 %", lambda v: v <= 0.2),
    ("CPU waiting in single steps", "% of one core", "at most 0.2 %", lambda v: v <= 0.2),
    # Left and right arrow once a second: the speed stays about 16 ms, and a program that
    # shows notices shows its speed notice all along.
    ("CPU at 16, arrows each second", "% of one core", "(no goal)", lambda v: True),
]
BYTES_FIGURE = next(i for i, figure in enumerate(FIGURES) if figure[0].startswith("bytes"))
RUN_SETTINGS = ("screen", "args", "kind")  # a variant's settings that are not environment variables


def cpu_times(pid):
    """Processor time by thread, in seconds: the scheduler's nanosecond count where the kernel
    keeps it, else the whole process's 1/100 s ticks from /proc/PID/stat (as thread 0)."""
    try:
        times = {}
        for thread in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{thread}/schedstat") as schedstat:
                times[thread] = int(schedstat.read().split()[0]) / 1e9
        return times
    except (OSError, ValueError, IndexError):
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return {"0": (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND}


def cpu_used(before, after):
    """Seconds used between two readings by the threads alive at the second one (a thread that
    came and went in between is not seen; the program's work is done in its main thread)."""
    return sum(t - before.get(thread, 0.0) for thread, t in after.items())


def symbol_offset(executable, name="Orbiskop::StepCount"):
    out = subprocess.run(["nm", "-C", executable], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split(maxsplit=2)
        if len(parts) == 3 and parts[2] == name:
            return int(parts[0], 16)
    raise SystemExit(f"{executable} has no symbol {name}: measure a build with symbols")


class StepCounter:
    """Reads the program's own step counter from its memory."""

    def __init__(self, program):
        self.pid = program.process.pid
        path = os.path.realpath(program.executable)
        base = None
        with open(f"/proc/{self.pid}/maps") as maps:
            for line in maps:
                fields = line.split()
                if len(fields) >= 6 and os.path.realpath(fields[5]) == path and int(fields[2], 16) == 0:
                    base = int(fields[0].split("-")[0], 16)
                    break
        if base is None:
            raise SystemExit("the program's image was not found in its memory map")
        self.address = base + symbol_offset(program.executable)

    def read(self):
        with open(f"/proc/{self.pid}/mem", "rb") as mem:
            mem.seek(self.address)
            return int.from_bytes(mem.read(4), "little", signed=True)


def bytes_written(pid):
    with open(f"/proc/{pid}/io") as io:
        for line in io:
            name, _, value = line.partition(":")
            if name == "wchar":
                return int(value)
    return 0


class Measured:
    """One window of measurement: the program's and the X server's processor use in % of one
    core, the steps a second, the bytes written per step and the threads started."""

    def __init__(self, cpu, server_cpu, steps, bytes_per_step, threads_started):
        self.cpu, self.server_cpu, self.steps = cpu, server_cpu, steps
        self.bytes_per_step, self.threads_started = bytes_per_step, threads_started


def measure(program, server, counter, seconds=WINDOW, each_second=None, revolutions=None):
    """The figures of the next seconds; each_second, when given, is called at the start of
    every second. Without a counter the steps are 1000/16 a second. With revolutions the
    window is that many whole revolutions instead, from the next start of one after the run
    has settled (see settled_start)."""
    if revolutions:
        start = settled_start(counter.read())
        wait_for_step(counter, start)
    pid, server_pid = program.process.pid, server.process.pid
    cpu0, server0, bytes0 = cpu_times(pid), cpu_times(server_pid), bytes_written(pid)
    steps0, t0 = counter.read() if counter else 0, time.monotonic()
    if revolutions:
        wait_for_step(counter, start + revolutions * REVOLUTION)
    else:
        while each_second and time.monotonic() - t0 < seconds - 1.0:
            each_second()
            time.sleep(1.0)
        time.sleep(max(0.0, seconds - (time.monotonic() - t0)))
    cpu1, server1, bytes1 = cpu_times(pid), cpu_times(server_pid), bytes_written(pid)
    steps1, t1 = counter.read() if counter else 0, time.monotonic()
    elapsed = t1 - t0
    steps = (steps1 - steps0) if counter else elapsed * 1000 / 16
    return Measured(100 * cpu_used(cpu0, cpu1) / elapsed, 100 * cpu_used(server0, server1) / elapsed,
                    steps / elapsed, (bytes1 - bytes0) / max(steps, 1), len(set(cpu1) - set(cpu0)))


def settled_start(steps):
    """The first step of the next revolution once the run has settled: from the third one on
    each revolution draws what the one before drew (the sector lines come in the second)."""
    return max(steps // REVOLUTION + 1, SETTLED_REVOLUTIONS) * REVOLUTION


def wait_for_step(counter, step, timeout=120.0):
    deadline = time.monotonic() + timeout
    while counter.read() < step:
        if time.monotonic() > deadline:
            raise SystemExit(f"the program did not reach step {step}")
        time.sleep(0.002)


def run_variant(executable, settings):
    """One program run, all figures in the order of FIGURES."""
    env = {name: value for name, value in settings.items() if name not in RUN_SETTINGS}
    width, height = (int(n) for n in settings.get("screen", "1920x1080").split("x"))
    options = settings.get("args", "").split()
    with XServer(width, height) as server:
        # The variant's environment goes to its program alone, so that variants can run at once.
        program_env = dict(server.env(), **env)
        if settings.get("kind") == "anchor":
            program = Program(server, executable, args=options, name="anchor", env=program_env)
            try:
                program.wait_for_window("anchor")
                time.sleep(3.0)
                at16 = measure(program, server, None)
                return [at16.cpu, at16.server_cpu, at16.cpu + at16.server_cpu, at16.bytes_per_step,
                        at16.threads_started]
            finally:
                program.stop()
        program = Program(server, executable, args=[*options, "0.5"], env=program_env)
        try:
            program.wait_for_window()
            # Keys typed before the question has the focus would go to the window beneath.
            answer_last(program, server, "n")
            counter = StepCounter(program)
            at16 = measure(program, server, counter, revolutions=AT16_REVOLUTIONS)
            program.keys("Right", "Right", "Right", "Right")
            time.sleep(1.0)
            at1 = measure(program, server, counter)
            program.keys("Left", "Left", "Left", "Left", "p")
            time.sleep(1.0)
            paused = measure(program, server, counter)
            program.keys("x", "e")  # x only resumes; e switches to single steps
            time.sleep(1.0)
            single = measure(program, server, counter)
            program.keys("e")
            time.sleep(3.0)  # a notice for e has gone again
            arrows = measure(program, server, counter,
                             each_second=lambda: program.keys("Left", "Right", delay_ms=30))
            return [at16.cpu, at16.server_cpu, at16.cpu + at16.server_cpu, at16.bytes_per_step,
                    at16.threads_started, at16.steps, at1.steps, at1.cpu, paused.cpu, single.cpu,
                    arrows.cpu]
        finally:
            program.stop()


def parse_variant(text):
    label, _, rest = text.partition("=")
    executable, *settings = rest.split(",")
    return label, executable, dict(setting.split("=", 1) for setting in settings)


def run_together(variants):
    """One round of every variant at the same time, each with an X server of its own: what
    the machine does meanwhile weighs on all of them alike."""
    results, failures = {}, []

    def run(label, executable, env):
        try:
            results[label] = run_variant(executable, env)
        except BaseException as failure:  # noqa: B036 - reported for the round below
            failures.append(failure)
    threads = [threading.Thread(target=run, args=variant) for variant in variants]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if failures:
        raise failures[0]
    return [results[label] for label, _, _ in variants]


def main():
    args = sys.argv[1:]
    rounds, together = 3, False
    while args and args[0] in ("--rounds", "--together"):
        if args[0] == "--together":
            together, args = True, args[1:]
        else:
            rounds, args = int(args[1]), args[2:]
    variants = [parse_variant(a) for a in args] or [("now", "build/ci/orbiskop", {})]
    results = {label: [] for label, _, _ in variants}
    for round_number in range(rounds):
        if together:
            figures_of_round = run_together(variants)
        else:
            figures_of_round = [run_variant(executable, env) for _, executable, env in variants]
        for (label, _, _), figures in zip(variants, figures_of_round):
            results[label].append(figures)
            print(f"round {round_number + 1} {label}: " + ", ".join(f"{v:.2f}" for v in figures),
                  flush=True)
    screens = ", ".join(sorted({env.get("screen", "1920x1080") for _, _, env in variants}))
    print(f"\nmedians over {rounds} rounds (at StepDelay 16: {AT16_REVOLUTIONS} whole revolutions from the "
          f"start of revolution {SETTLED_REVOLUTIONS + 1}; else {WINDOW:.0f} s windows), screen {screens}")
    header = f"{'figure':30} " + " ".join(f"{label:>14}" for label, _, _ in variants) + "  goal"
    print(header)
    for index, (name, unit, goal, _) in enumerate(FIGURES):
        cells = []
        for label, _, settings in variants:
            if index >= len(results[label][0]):
                cells.append(f"{'-':>12}  ")
                continue
            value = statistics.median(r[index] for r in results[label])
            # The bytes' goal counts the pixels of a step at 1920 x 1080; on another screen or
            # at a zoom a step's pixels differ, and the figure is shown without a goal.
            judged = index != BYTES_FIGURE or (settings.get("screen", "1920x1080") == "1920x1080"
                                               and "--zoom" not in settings.get("args", ""))
            mark = "" if not judged or FIGURES[index][3](value) else " !"
            cells.append(f"{value:12.2f}{mark:2}")
        print(f"{name:30} " + " ".join(cells) + f"  {goal} ({unit})")
    # Each round's own ratio, then their median: a round's variants ran side by side (at the
    # same time with --together), so what changed between rounds cancels out.
    first = results[variants[0][0]]
    for index, name, goal in ((0, "CPU at 16, x the first", "(4K at zoom 2: at most 1.2 x 1080p)"),
                              (2, "program + X at 16, x the first", "(against the code before: at most 1.1)")):
        if any(index >= len(r) for r in first):
            continue
        cells = [f"{statistics.median(r[index] / f[index] for r, f in zip(results[label], first)):12.2f}  "
                 for label, _, _ in variants]
        print(f"{name:30} " + " ".join(cells) + f"  {goal}")


if __name__ == "__main__":
    main()
