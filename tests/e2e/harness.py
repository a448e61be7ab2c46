"""End-to-end test support: a private Xvfb server, the real program in it, keys sent with
xdotool and screenshots taken with Pillow, as a user would see and use the program."""

import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageGrab


class XServer:
    """Xvfb on a free display number, for the lifetime of a with-block, and a private runtime
    folder for the programs shown in it (Qt warns without one); with a second X screen if asked."""

    def __init__(self, width=1024, height=768, depth=24, second_screen=None):
        self.size = (width, height)
        self.depth = depth
        self.second_screen = second_screen  # (width, height) of an X screen :N.1, or None
        self.process = None
        self.display = None
        self.runtime_dir = None

    def __enter__(self):
        self.runtime_dir = tempfile.mkdtemp(prefix="orbiskop-runtime-")
        try:
            return self._start()
        except BaseException:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            raise

    def _start(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.size[0]}x{self.size[1]}x{self.depth}", "-nolisten", "tcp", "-noreset",
             *(["-screen", "1", f"{self.second_screen[0]}x{self.second_screen[1]}x{self.depth}"]
               if self.second_screen else [])],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.wait(timeout=10)
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        return self

    def __exit__(self, *exc):
        try:
            self.process.terminate()
            self.process.wait(timeout=10)
        finally:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env["QT_QPA_PLATFORM"] = "xcb"
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env.pop("XAUTHORITY", None)
        return env

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), check=True,
                              capture_output=True, text=True).stdout

    def screenshot(self, screen=0):
        return ImageGrab.grab(xdisplay=f"{self.display}.{screen}").convert("RGB")


class Program:
    """The program started in a working directory of its own, in the given X server. A
    working directory made here is removed again by stop(), whatever the test found."""

    def __init__(self, server, executable, args=(), workdir=None, name="orbiskop", env=None,
                 wrapper=()):
        self.server = server
        self.own_workdir = workdir is None
        self.workdir = workdir or tempfile.mkdtemp(prefix="orbiskop-e2e-")
        self.log = None
        self.process = None
        try:
            # Run under the name the tests expect, whatever the build called it.
            self.executable = os.path.join(self.workdir, name)
            shutil.copy(executable, self.executable)
            self.log = open(os.path.join(self.workdir, "output.txt"), "wb")
            # env replaces the server's environment; wrapper runs the program (as unshare does).
            self.process = subprocess.Popen(
                [*wrapper, self.executable, *args], cwd=self.workdir, env=env or server.env(),
                stdout=self.log, stderr=subprocess.STDOUT)
        except BaseException:
            self.stop()
            raise

    def wait_for_window(self, name="orbiskop", timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError(f"program ended early: {self.process.returncode}")
            window = find_window(self.server, name)
            if window:
                return window
            time.sleep(0.1)
        raise AssertionError("the program's window did not appear")

    def geometry(self, window):
        out = self.server.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def keys(self, *keys, delay_ms=60):
        self.server.xdotool("key", "--delay", str(delay_ms), *keys)

    def type(self, text, delay_ms=60):
        self.server.xdotool("type", "--delay", str(delay_ms), text)

    def ended_within(self, seconds):
        try:
            self.process.wait(timeout=seconds)
            return True
        except subprocess.TimeoutExpired:
            return False

    def output(self):
        """What the program wrote to its standard output and error so far."""
        self.log.flush()
        with open(self.log.name, "rb") as log:
            return log.read()

    def stop(self):
        try:
            if self.process and self.process.poll() is None:
                self.process.kill()
                self.process.wait(timeout=10)
        finally:
            if self.log:
                self.log.close()
                # The program says nothing in a sound run; whatever it said is shown.
                with open(self.log.name, "rb") as log:
                    output = log.read()
                if output:
                    sys.stderr.write("program output:\n" + output.decode("utf-8", "replace"))
            if self.own_workdir:
                shutil.rmtree(self.workdir, ignore_errors=True)


def find_window(server, name):
    """The id of a visible window whose title is exactly name, or None."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                            env=server.env(), capture_output=True, text=True)
    return result.stdout.split()[0] if result.returncode == 0 and result.stdout.strip() else None


def dialog_open(server):
    return find_window(server, "Eingabe") is not None


def dialog_has_focus(server):
    """Whether the dialog is open and takes the keys: keys sent before it has the focus go to
    the window beneath."""
    dialog = find_window(server, "Eingabe")
    focus = subprocess.run(["xdotool", "getwindowfocus"], env=server.env(), capture_output=True, text=True)
    return dialog is not None and focus.returncode == 0 and focus.stdout.strip() == dialog


def answer(program, server, text):
    """Types text (or nothing, keeping the preset) into the open dialog and confirms it."""
    if not wait_until(lambda: dialog_open(server), timeout=5):
        raise AssertionError("no question is open")
    if not wait_until(lambda: dialog_has_focus(server), timeout=5):
        raise AssertionError("the question does not take the keys")
    if text:
        program.type(text)
    program.keys("Return")
    time.sleep(0.5)  # the same dialog window may show the next question


def answer_last(program, server, text):
    """Answers the last question as answer does and waits until the dialog has gone: the orbit
    runs."""
    answer(program, server, text)
    if not wait_until(lambda: not dialog_open(server), timeout=5):
        raise AssertionError("the questions did not close")


def shown_notice(server, window):
    """The text of the notice shown over the program's window, or None: the notice is a
    child window that carries its text as its name."""
    env = dict(server.env(), LC_ALL="C.UTF-8")

    def run(*args):
        return subprocess.run(list(args), env=env, capture_output=True, text=True).stdout
    for child in re.findall(r"^\s+(0x[0-9a-f]+) ", run("xwininfo", "-children", "-id", window),
                            re.MULTILINE):
        if "IsViewable" not in run("xwininfo", "-id", child):
            continue
        name = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"',
                         run("xprop", "-id", child, "_NET_WM_NAME"))
        if name:
            return name.group(1).replace('\\"', '"').replace("\\\\", "\\")
    return None


def snapshot_pixels(program, number, timeout=5):
    """Presses s and returns the pixels (RGB bytes) of the snapshot it writes, the program's
    number-th (orbiskopNN.gif in its folder), once the file is there."""
    program.keys("s")
    path = os.path.join(program.workdir, f"orbiskop{number:02d}.gif")
    if not wait_until(lambda: os.path.exists(path), timeout=timeout):
        raise AssertionError(f"no snapshot {path}")
    with Image.open(path) as snapshot:
        return snapshot.convert("RGB").tobytes()


KEY_LINE_COLOR = (252, 40, 40)  # LightRed, in which the window writes its line of keys


def without_key_line(image):
    """A copy of a window's screen or snapshot (a Pillow RGB image) as a picture made without a
    window shows it: the line of keys at the bottom left white, all else as it is. The text has
    no shades, and nothing else in the bottom rows is of its color."""
    picture = image.copy()
    pixels = picture.load()
    keys = 0
    for y in range(picture.height - 40, picture.height):
        for x in range(picture.width):
            if pixels[x, y] == KEY_LINE_COLOR:
                pixels[x, y] = (255, 255, 255)
                keys += 1
    if keys < 300:
        raise AssertionError(f"the window shows no line of keys ({keys} pixels of its color)")
    return picture


def step_count_of(animation_path, pixels, first=0):
    """The step whose frame, in an animation with a frame at every step (--every 1), has these
    pixels (RGB bytes), looked for from the step first on; None where no frame has them."""
    with Image.open(animation_path) as animation:
        for frame in range(first, animation.n_frames):
            animation.seek(frame)
            if animation.convert("RGB").tobytes() == pixels:
                return frame
    return None


def hold_still(program, window, timeout=5):
    """Turns single steps on (e), which holds the picture still, and waits until their notice
    has come and gone again, so that the screen shows the picture alone."""
    server = program.server
    program.keys("e")
    if not wait_until(lambda: shown_notice(server, window), timeout=timeout):
        raise AssertionError("single steps were not turned on")
    if not wait_until(lambda: not shown_notice(server, window), timeout=timeout):
        raise AssertionError("the notice did not go")


class _WindowAttributes(ctypes.Structure):
    """Xlib's XSetWindowAttributes."""
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("cursor", ctypes.c_ulong)]


def cover_for_a_moment(server, *boxes, seconds=0.5, unmanaged=False):
    """Maps black windows of another client over boxes (x, y, width, height) of the screen, then
    takes them all away again at once, as windows passing over the program's would. Unmanaged
    windows (override-redirect, as menus and tooltips are) take no focus from the program."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                        ctypes.c_ulong]
    x11.XChangeWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                            ctypes.POINTER(_WindowAttributes)]
    for name in ("XMapRaised", "XDestroyWindow"):
        getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    for name in ("XSync",):
        getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(server.display.encode())
    if not display:
        raise AssertionError("cannot open the X display")
    try:
        windows = []
        for x, y, width, height in boxes:
            window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), x, y, width, height, 0, 0, 0)
            if unmanaged:
                x11.XChangeWindowAttributes(display, window, 1 << 9,  # CWOverrideRedirect
                                            ctypes.byref(_WindowAttributes(override_redirect=1)))
            x11.XMapRaised(display, window)
            windows.append(window)
        x11.XSync(display, 0)
        time.sleep(seconds)
        for window in windows:
            x11.XDestroyWindow(display, window)
        x11.XSync(display, 0)
    finally:
        x11.XCloseDisplay(display)


def wait_until(condition, timeout=10, interval=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(interval)
    return condition()
