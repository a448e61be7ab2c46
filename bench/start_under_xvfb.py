"""Measures the start under Xvfb at 1920 x 1080: from the exec of the program to its first
question (the window "Eingabe" mapped), beside the anchor, a bare Qt program that shows a
white window over the whole screen and then one line of text in a window of its own
(bench/anchors/text_window.cpp, from exec to that window mapped; sent to the X server without
shared memory, as the program sends). Rounds run the variants in turn (interleaved), each a
fresh process with a fresh cache folder unless told otherwise, each measured start right
after an unmeasured one of the same variant: a start that soon follows a start of a program
as large runs faster (the memory just given back is taken again while it is still at hand),
so in a plain round every variant but the first would be favoured. With --pause S there is
no such start; the script waits S seconds before each start instead, long enough for the
system to have put the memory given back away (in this virtual machine the host takes it
back after about 2 s), so each start meets memory as a first start of the day would. The
medians are printed, with the goal: at most 1.5 times the anchor, and each variant as a
multiple of the first, the median of the rounds' own ratios. A second anchor, "lone", is the
same program showing only its line of text (ANCHOR_ALONE set): a bare Qt window that draws
one line, without the full-screen picture the program sends before its question.

The moment a window maps is seen as it happens: an X client of this script (through libX11,
with ctypes) listens on the root window for windows that map and reads each one's name, so
no polling stands between the event and the clock.

A variant is LABEL=EXECUTABLE[,cache=warm][,SETTING=VALUE...]: cache=warm keeps one cache
folder (XDG_CACHE_HOME) for all rounds of that variant, after one unmeasured start that
fills it; other settings are environment variables.
Run:  /usr/bin/python3 bench/start_under_xvfb.py [--rounds N] [--pause S] [VARIANT ...]
      e.g. before=/tmp/orbiskop-old now=build/ci/orbiskop now-warm=build/ci/orbiskop,cache=warm
Without variants: now=build/ci/orbiskop, now-warm (the same, cache=warm) and the two anchors."""

import ctypes
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import XServer  # noqa: E402

sys.path.insert(0, os.path.dirname(__file__))
from cpu_under_xvfb import parse_variant  # noqa: E402

ANCHOR = os.path.join(os.path.dirname(__file__), "..", "build", "ci", "bench", "anchor_text_window")
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XTextProperty(ctypes.Structure):
    _fields_ = [("value", ctypes.c_char_p), ("encoding", ctypes.c_ulong), ("format", ctypes.c_int),
                ("nitems", ctypes.c_ulong)]


class MapWatcher:
    """An X connection that reports the names of windows as they map."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XGetWMName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XTextProperty)]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open the X display")
        self.x.XSelectInput(self.display, self.x.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XFlush(self.display)
        self.fd = self.x.XConnectionNumber(self.display)

    def name(self, window):
        prop = XTextProperty()
        if not self.x.XGetWMName(self.display, window, ctypes.byref(prop)) or not prop.value:
            return ""
        return prop.value.decode("utf-8", "replace")

    def wait_for(self, title, timeout):
        """The monotonic time at which a window named title mapped, or None."""
        deadline = time.monotonic() + timeout
        event = XEvent()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                now = time.monotonic()
                if event.type == MAP_NOTIFY:
                    mapped = ctypes.cast(ctypes.byref(event), ctypes.POINTER(XMapEvent)).contents
                    if self.name(mapped.window) == title:
                        return now
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.fd], [], [], left)

    def close(self):
        self.x.XCloseDisplay(self.display)


def one_start(server, executable, title, cache_dir, env_settings):
    """Seconds from exec to the window named title."""
    workdir = tempfile.mkdtemp(prefix="orbiskop-start-")
    watcher = MapWatcher(server.display)
    env = dict(server.env(), XDG_CACHE_HOME=cache_dir, **env_settings)
    try:
        start = time.monotonic()
        process = subprocess.Popen([executable], cwd=workdir, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            mapped = watcher.wait_for(title, timeout=20)
        finally:
            process.kill()
            process.wait()
        if mapped is None:
            raise SystemExit(f"{executable}: no window {title!r} within 20 s")
        return mapped - start
    finally:
        watcher.close()
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    args = sys.argv[1:]
    rounds, pause = 15, None
    while len(args) >= 2 and args[0] in ("--rounds", "--pause"):
        if args[0] == "--rounds":
            rounds = int(args[1])
        else:
            pause = float(args[1])
        args = args[2:]
    variants = [parse_variant(a) for a in args] or [
        ("now", "build/ci/orbiskop", {}), ("now-warm", "build/ci/orbiskop", {"cache": "warm"})]
    variants.append(("anchor", ANCHOR, {"QT_XCB_NO_MITSHM": "1"}))
    variants.append(("lone", ANCHOR, {"QT_XCB_NO_MITSHM": "1", "ANCHOR_ALONE": "1"}))
    times = {label: [] for label, _, _ in variants}
    with XServer(1920, 1080) as server:
        warm = {}
        for label, executable, settings in variants:
            if settings.get("cache") == "warm":
                warm[label] = tempfile.mkdtemp(prefix="orbiskop-cache-")
                title = "anchor" if executable == ANCHOR else "Eingabe"
                one_start(server, os.path.abspath(executable), title, warm[label], {})
        try:
            for _ in range(rounds):
                for label, executable, settings in variants:
                    title = "anchor" if executable == ANCHOR else "Eingabe"
                    env = {k: v for k, v in settings.items() if k != "cache"}
                    cache = warm.get(label) or tempfile.mkdtemp(prefix="orbiskop-cache-")
                    try:
                        if pause is None:
                            ahead = warm.get(label) or tempfile.mkdtemp(prefix="orbiskop-cache-")
                            one_start(server, os.path.abspath(executable), title, ahead, env)
                            if label not in warm:
                                shutil.rmtree(ahead, ignore_errors=True)
                        else:
                            time.sleep(pause)
                        times[label].append(one_start(server, os.path.abspath(executable), title, cache, env))
                    finally:
                        if label not in warm:
                            shutil.rmtree(cache, ignore_errors=True)
        finally:
            for folder in warm.values():
                shutil.rmtree(folder, ignore_errors=True)
    anchor, lone = statistics.median(times["anchor"]), statistics.median(times["lone"])
    state = "each after a start of its own" if pause is None else f"each after a pause of {pause:g} s"
    print(f"medians of {rounds} interleaved rounds ({state}), exec to the first question"
          " (the anchors: to their window)")
    for label, _, _ in variants:
        median = statistics.median(times[label])
        goal = "" if label in ("anchor", "lone") else \
            f"  {median / anchor:4.2f} x anchor, {median / lone:4.2f} x lone (goal at most 1.5)"
        print(f"{label:16} {1000 * median:7.1f} ms{goal}")
    # Rounds met the machine as it was at the time: a variant against the first one, round by
    # round, is steadier than the ratio of their medians.
    first = variants[0][0]
    print(f"as a multiple of {first}, the median of the rounds' own ratios:")
    for label, _, _ in variants[1:]:
        ratio = statistics.median(a / b for a, b in zip(times[label], times[first]))
        print(f"{label:16} {ratio:7.3f}")


if __name__ == "__main__":
    main()
