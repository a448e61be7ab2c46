"""Desktops as teachers have them, for the end-to-end tests: a window manager and a compositor in
an X server of the harness, and weston, a Wayland compositor, shown in such an X server through
its X11 back end, with Xwayland for X clients. Keys reach weston as they reach any X window, and
weston passes them to the window it has given the keyboard; its screen is grabbed by
weston-screenshooter."""

import ctypes
import glob
import os
import re
import shutil
import subprocess
import tempfile
import time

from PIL import Image, ImageChops

from harness import answer_last, hold_still, wait_until

# The colour of the title bars that Qt draws for its windows under Wayland; the picture never
# holds it.
WAYLAND_TITLE_BAR = (239, 239, 239)


def _x11():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def selection_owned(display, selection):
    """Whether a client owns the X selection (WM_S0 for a window manager, _NET_WM_CM_S0 for a
    compositor): each takes its own once it runs."""
    x11 = _x11()
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        return False
    try:
        return x11.XGetSelectionOwner(connection, x11.XInternAtom(connection, selection.encode(), 0)) != 0
    finally:
        x11.XCloseDisplay(connection)


class Client:
    """A program of the desktop (window manager, compositor, terminal) run for a with-block and
    ended after it; its output goes to a log, shown when ready never came."""

    def __init__(self, env, args, ready=None, timeout=15, cwd=None):
        self.args = args
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(args, env=env, cwd=cwd, stdout=self.log, stderr=subprocess.STDOUT)
        if ready and not wait_until(lambda: self.process.poll() is None and ready(), timeout=timeout):
            self.stop()
            raise AssertionError(f"{args[0]} did not start: {self.output()}")

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=10)
        self.log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def openbox(server):
    """openbox with its default settings, running once it holds the window manager's selection."""
    return Client(server.env(), ["openbox", "--sm-disable"], ready=lambda: selection_owned(server.display, "WM_S0"))


COMPOSITORS = {
    "picom": ["picom", "--backend", "xrender", "--no-fading-openclose", "--shadow-radius", "0"],
    "xcompmgr": ["xcompmgr"],
}


def compositor(server, name):
    """An X compositor of COMPOSITORS, running once it holds the compositor's selection."""
    return Client(server.env(), COMPOSITORS[name], ready=lambda: selection_owned(server.display, "_NET_WM_CM_S0"))


def xterm(server, geometry="60x20+20+20"):
    """A terminal, a window of another client, once it is shown; its id is .window."""
    before = set(_windows(server, "xterm"))
    client = Client(server.env(), ["xterm", "-fa", "DejaVu Sans Mono", "-fs", "12", "-geometry", geometry],
                    ready=lambda: set(_windows(server, "xterm")) - before)
    client.window = sorted(set(_windows(server, "xterm")) - before)[0]
    return client


def _windows(server, window_class):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", window_class],
                            env=server.env(), capture_output=True, text=True)
    return result.stdout.split() if result.returncode == 0 else []


def drag_diagonally(server, window, start, end, steps=40):
    """Moves a window in steps along the line from start to end (x, y of its top left corner),
    as a drag with the mouse moves it, waiting for each step to be done."""
    for step in range(steps + 1):
        x = start[0] + (end[0] - start[0]) * step // steps
        y = start[1] + (end[1] - start[1]) * step // steps
        server.xdotool("windowmove", "--sync", window, str(x), str(y))


class Weston:
    """weston with its desktop shell, shown in an X server of the harness through its X11 back
    end (pixman, no GPU), for a with-block: outputs side by side, each width x height, the
    first the primary; with Xwayland for X clients. One more output at the right end holds the
    pointer, so that weston draws no pointer over the outputs that the tests look at; the X
    server must be wide enough for it beside them (server_size)."""

    def __init__(self, server, width, height, outputs=1):
        self.server = server
        self.size = (width, height)
        self.outputs = outputs
        self.socket = "wayland-orbiskop"
        self.client = None
        self.xwayland_display = None

    @staticmethod
    def server_size(width, height, outputs=1):
        """The size of the X server that shows such a weston."""
        return (width * (outputs + 1), height)

    def __enter__(self):
        self.logfile = os.path.join(self.server.runtime_dir, "weston.log")
        socket = os.path.join(self.server.runtime_dir, self.socket)
        self.client = Client(
            self.server.env(),
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={self.size[0]}",
             f"--height={self.size[1]}", f"--output-count={self.outputs + 1}", "--idle-time=0",
             # --debug offers the screenshooter to every client.
             "--debug", f"--socket={self.socket}", "--xwayland", f"--log={self.logfile}"],
            ready=lambda: os.path.exists(socket) and len(self._output_windows()) == self.outputs + 1)
        try:
            windows = self._output_windows()
            width, height = self.size
            # Each output's window where weston puts the output, the pointer in the last.
            for index, window in enumerate(windows):
                self.server.xdotool("windowmove", "--sync", window, str(index * width), "0")
            self.park_pointer()
            # Keys sent to the X server go to weston, wherever the pointer is.
            self.server.xdotool("windowfocus", "--sync", windows[0])
            self.xwayland_display = wait_until(self._xwayland, timeout=10)
            if not self.xwayland_display:
                raise AssertionError("weston started no Xwayland")
        except BaseException:
            self.client.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.client.stop()

    def park_pointer(self):
        width, height = self.size
        self.server.xdotool("mousemove", "--sync", str(self.outputs * width + width // 2), str(height // 2))

    def click(self, x, y):
        """A click at x, y of the outputs, the pointer parked again after it."""
        self.server.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
        self.park_pointer()

    def _output_windows(self):
        """weston's windows in the X server, in the order of its outputs (screen0, screen1, ...)."""
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=self.server.env(),
                              capture_output=True, text=True).stdout
        found = re.findall(r'^\s+(0x[0-9a-f]+) "Weston Compositor - screen(\d+)"', tree, re.MULTILINE)
        return [window for window, _ in sorted(found, key=lambda item: int(item[1]))]

    def _xwayland(self):
        try:
            with open(self.logfile) as log:
                found = re.search(r"xserver listening on display (:\d+)", log.read())
        except OSError:
            return None
        return found.group(1) if found else None

    def wayland_env(self):
        """The environment of a native Wayland client of this weston."""
        env = dict(self.server.env(), WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland")
        env.pop("DISPLAY")
        return env

    def xwayland_env(self):
        """The environment of an X client of this weston's Xwayland."""
        return dict(self.server.env(), DISPLAY=self.xwayland_display, QT_QPA_PLATFORM="xcb")

    def screenshot(self, pointers_too=False):
        """What weston shows on its outputs (not the pointer's, unless asked), side by side, as
        weston-screenshooter grabs it."""
        folder = tempfile.mkdtemp(prefix="orbiskop-grab-")
        try:
            subprocess.run(["weston-screenshooter"], env=self.wayland_env(), cwd=folder, check=True,
                           capture_output=True, timeout=20)
            with Image.open(glob.glob(os.path.join(folder, "*.png"))[0]) as grab:
                shown = self.outputs + (1 if pointers_too else 0)
                return grab.convert("RGB").crop((0, 0, self.size[0] * shown, self.size[1]))
        finally:
            shutil.rmtree(folder, ignore_errors=True)


class WestonSession:
    """The stand-in for the harness's X server that Program and its helpers use under weston:
    the program's environment (native Wayland, or X through Xwayland), keys sent through weston,
    windows looked up in Xwayland, screenshots by weston."""

    def __init__(self, weston, native):
        self.weston = weston
        self.native = native
        self.display = weston.xwayland_display

    def env(self):
        return self.weston.wayland_env() if self.native else self.weston.xwayland_env()

    def xdotool(self, *args):
        # Keys go to weston's window in the outer X server, which hands them on; windows are
        # looked up in Xwayland.
        if args[0] in ("key", "type"):
            return self.weston.server.xdotool(*args)
        return subprocess.run(["xdotool", *args], env=self.weston.xwayland_env(), check=True,
                              capture_output=True, text=True).stdout

    def screenshot(self, pointers_too=False):
        return self.weston.screenshot(pointers_too)


def title_bar_shown(session):
    """Whether a window with Qt's Wayland title bar (the question, a message) is on the screen:
    weston shows it on the pointer's output."""
    colors = session.screenshot(pointers_too=True).getcolors(1 << 24)
    return sum(count for count, color in colors if color == WAYLAND_TITLE_BAR) > 2000


def answer_native(program, session, text):
    """Answers the question shown natively under Wayland, and waits until it has gone."""
    if not wait_until(lambda: title_bar_shown(session), timeout=10):
        raise AssertionError("no question is shown")
    if text:
        program.type(text)
    program.keys("Return")
    if not wait_until(lambda: not title_bar_shown(session), timeout=10):
        raise AssertionError("the question did not close")


def snapshots(program):
    return sorted(name for name in os.listdir(program.workdir) if name.endswith(".gif"))


def keys_reach_the_picture(program, tries=3):
    """Presses s until a snapshot comes (the window has the keyboard), at most tries times:
    under Wayland the window may take the keyboard back a moment after a question closed, and
    a key sent before goes nowhere. Returns the snapshot's number, or 0."""
    for _ in range(tries):
        program.keys("s")
        if wait_until(lambda: snapshots(program), timeout=3):
            return len(snapshots(program))
    return 0


def snapshot(program, number, timeout=10):
    """Presses s and returns the program's number-th snapshot as an RGB image, once it is there."""
    program.keys("s")
    path = os.path.join(program.workdir, f"orbiskop{number:02d}.gif")
    if not wait_until(lambda: os.path.exists(path), timeout=timeout):
        raise AssertionError(f"no snapshot {path}")
    # The file is renamed into place once complete.
    with Image.open(path) as picture:
        return picture.convert("RGB")


def differing_pixels(first, second):
    """How many pixels of two images of the same size differ."""
    if first.size != second.size:
        raise AssertionError(f"sizes differ: {first.size} and {second.size}")
    # A pixel differs where any channel does, by however little.
    channels = ImageChops.difference(first.convert("RGB"), second.convert("RGB")).split()
    differing = channels[0].point(lambda v: 255 if v else 0)
    for channel in channels[1:]:
        differing = ImageChops.lighter(differing, channel.point(lambda v: 255 if v else 0))
    return differing.histogram()[255]


def color_count(image, color):
    return sum(count for count, shown in image.getcolors(1 << 24) if shown == color)


NOTICE_BACKGROUND = (255, 255, 225)  # the notices' colour, which the picture never holds


def settled(grab, apart=0.25):
    """The screen that grab() returns, once two grabs apart seconds apart are the same and show
    no notice (the repaints of what was uncovered done, and a compositor's frame shown), else
    None; for wait_until. A picture that stays wrong settles too, and the comparison after
    it tells."""
    first = grab()
    if color_count(first, NOTICE_BACKGROUND):
        return None
    time.sleep(apart)
    second = grab()
    return second if differing_pixels(first, second) == 0 else None


def notice_shown(session):
    """Whether a notice is on the screen, by its colour: as the user sees it, also where the
    compositor shows it a frame later or the window system has no X windows to ask (Wayland)."""
    return color_count(session.screenshot(), NOTICE_BACKGROUND) > 0


def covering_and_still(program, server, size):
    """Waits for the program's window to cover the whole screen (size), answers the comparison
    question with n and holds the picture still in single steps; returns the window."""
    window = program.wait_for_window()
    if not wait_until(lambda: program.geometry(window) == (0, 0, *size), timeout=5):
        raise AssertionError("the window does not cover the screen")
    answer_last(program, server, "n")
    hold_still(program, window)
    return window


def screen_and_snapshot(session, program, number):
    """The screen, once it has settled, and the program's number-th snapshot, which s takes of
    it (in single steps the picture stands still until a key, and s takes it before its step);
    returned once the snapshot's notice has come and gone."""
    screen = wait_until(lambda: settled(session.screenshot), timeout=10)
    picture = snapshot(program, number)
    if not wait_until(lambda: notice_shown(session), timeout=5):
        raise AssertionError("no notice after s")
    if not wait_until(lambda: not notice_shown(session), timeout=5):
        raise AssertionError("the snapshot's notice did not go")
    return screen, picture
