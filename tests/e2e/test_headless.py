"""Pictures and animations made without a screen, as a teacher makes them for a worksheet or
a slide: the picture equals the program's own snapshot after as many steps; nothing
connects to a display; bad options and output names are refused with a German message,
status 2, no file and an earlier file intact; the animation read by giflib, Pillow and
Chromium, none of them ours, plays exactly the pictures of its frames' steps, and an
optimizer's rewrite of it plays the same frames."""

import fcntl
import os
import pty
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

from PIL import Image

from giflib_slurp import slurp
from harness import Program, XServer, find_window, step_count_of, wait_until, without_key_line

EXECUTABLE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop")


def no_display_env(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(extra)
    return env


def run(*args, cwd, env=None):
    return subprocess.run([EXECUTABLE, *args], cwd=cwd, env=env or no_display_env(),
                          capture_output=True, timeout=120)


def rgb(path):
    with Image.open(path) as image:
        return image.convert("RGB").tobytes()


def info(path):
    """Format, size and the header's information of an image file."""
    with Image.open(path) as image:
        return image.format, image.size, dict(image.info)


class Workdir(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orbiskop-headless-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def picture(self, name, *args):
        result = run("--picture", name, *args, cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return self.path(name)


class PictureTest(Workdir):
    def test_equals_the_programs_snapshot_after_as_many_steps(self):
        size = (800, 600)
        options = ("--size", f"{size[0]}x{size[1]}", "--compare", "0,9")
        with XServer(*size) as server:
            program = Program(server, EXECUTABLE, args=["0,9"], workdir=self.dir)
            try:
                program.wait_for_window()
                self.assertTrue(wait_until(lambda: find_window(server, "Eingabe"), timeout=10))
                program.type("j")
                program.keys("Return")
                self.assertTrue(wait_until(lambda: not find_window(server, "Eingabe"), timeout=5))
                # Single steps from here on: each key below is exactly one step, and s shows
                # the screen before its own step.
                program.keys("e")
                shots = []
                for extra_keys in (0, 0, 2):
                    program.keys(*["x"] * extra_keys, "s")
                    shot = self.path(f"orbiskop{len(shots) + 1:02d}.gif")
                    self.assertTrue(wait_until(lambda: os.path.exists(shot), timeout=10))
                    shots.append(shot)
            finally:
                program.stop()

        # The steps before the first snapshot depend on how fast the keys came: found among
        # the frames of an animation with a frame at every step. A picture shows the window's
        # snapshot without its line of keys: there are no keys to press.
        def shown(path):
            with Image.open(path) as image:
                return without_key_line(image.convert("RGB")).tobytes()
        first = shown(shots[0])
        self.assertEqual(run("--animation", "all.gif", "--every", "1", "--steps", "1500",
                             *options, cwd=self.dir).returncode, 0)
        steps = step_count_of(self.path("all.gif"), first)
        self.assertIsNotNone(steps, "no step count of the first 1500 gives the program's snapshot")
        # s steps once after its snapshot; each other key once.
        for shot, count in zip(shots, (steps, steps + 1, steps + 4)):
            picture = self.picture(f"bild{count}.gif", "--steps", str(count), *options)
            self.assertEqual(info(picture)[2].get("version"), b"GIF87a")
            self.assertEqual(rgb(picture), shown(shot), f"picture of {count} steps differs from {shot}")

    def test_needs_no_display_and_connects_to_none(self):
        # Unset: the picture is made all the same.
        self.assertEqual(info(self.picture("ohne.gif", "--size", "640x480"))[:2], ("GIF", (640, 480)))
        # Set, to sockets that would see any attempt: nobody knocks.
        x11 = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        x11.bind(("127.0.0.1", 0))
        x11.listen(4)
        display_number = x11.getsockname()[1] - 6000
        wayland_path = self.path("wayland-trap")
        wayland = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        wayland.bind(wayland_path)
        wayland.listen(4)
        if display_number < 0:
            self.skipTest("no free port above 6000")
        env = no_display_env(DISPLAY=f"127.0.0.1:{display_number}", WAYLAND_DISPLAY=wayland_path,
                             QT_QPA_PLATFORM="xcb")
        for mode in ("--picture", "--animation"):
            result = run(mode, "mit.gif", "--size", "640x480", "--steps", "20", cwd=self.dir, env=env)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
        for trap in (x11, wayland):
            trap.setblocking(False)
            with self.assertRaises(BlockingIOError, msg="something connected to the display"):
                trap.accept()
            trap.close()

    def test_bad_options_and_output_names_are_refused(self):
        os.mkdir(self.path("ordner"))
        earlier = b"an earlier picture"
        with open(self.path("bild.gif"), "wb") as f:
            f.write(earlier)
        cases = [
            ("--picture", "bild.gif", "--unbekannt"),
            ("--picture", "bild.gif", "--steps", "-1"),
            ("--picture", "bild.gif", "--steps", "99999999999"),
            ("--picture", "bild.gif", "--size", "319x240"),
            ("--picture", "bild.gif", "--size", "65536x300"),
            ("--animation", "bild.gif", "--every", "0"),
            ("--animation", "bild.gif", "1.5"),
            ("--picture", os.path.join("fehlt", "bild.gif")),
            ("--animation", os.path.join("fehlt", "bild.gif")),
            ("--picture", "ordner"),
            ("--animation", "ordner"),
        ]
        for args in cases:
            with self.subTest(args=args):
                result = run(*args, cwd=self.dir)
                self.assertEqual(result.returncode, 2, result.stderr.decode())
                message = result.stderr.decode("utf-8")
                self.assertTrue(message.startswith("orbiskop: "), message)
                self.assertNotIn("Traceback", message)
                self.assertEqual(sorted(os.listdir(self.dir)), ["bild.gif", "ordner"])
                self.assertEqual(os.listdir(self.path("ordner")), [])
                with open(self.path("bild.gif"), "rb") as f:
                    self.assertEqual(f.read(), earlier)
        self.assertIn("der Ordner oder die Datei fehlt",
                      run("--picture", "fehlt/b.gif", cwd=self.dir).stderr.decode())
        self.assertIn("der Name gehört einem Ordner",
                      run("--picture", "ordner", cwd=self.dir).stderr.decode())

    def test_a_successful_run_says_nothing_but_a_failed_one_says_why(self):
        # As from su or cron: no runtime folder, or one that Qt finds too open.
        open_folder = self.path("laufzeit")
        os.mkdir(open_folder, 0o755)
        without = no_display_env()
        without.pop("XDG_RUNTIME_DIR", None)
        for env in (without, dict(without, XDG_RUNTIME_DIR=open_folder)):
            for mode in ("--picture", "--animation"):
                with self.subTest(mode=mode, runtime=env.get("XDG_RUNTIME_DIR")):
                    result = run(mode, "still.gif", "--size", "320x240", "--steps", "4",
                                 cwd=self.dir, env=env)
                    self.assertEqual(result.returncode, 0, result.stderr.decode())
                    self.assertEqual(result.stderr, b"")
                    self.assertEqual(result.stdout, b"")
        failed = run("--picture", os.path.join("fehlt", "b.gif"), cwd=self.dir, env=without)
        self.assertNotEqual(failed.returncode, 0)
        self.assertTrue(failed.stderr.decode().startswith("orbiskop: "), failed.stderr.decode())

    def test_replaces_an_earlier_file(self):
        with open(self.path("bild.gif"), "wb") as f:
            f.write(b"an earlier picture")
        self.assertEqual(info(self.picture("bild.gif", "--size", "320x240"))[1], (320, 240))
        self.assertEqual(sorted(os.listdir(self.dir)), ["bild.gif"])


def own_memory_group():
    """The folder of this process's memory control group (v2, or v1's memory hierarchy), with
    the names of its limit file, or None."""
    with open("/proc/self/cgroup") as f:
        groups = [line.rstrip("\n").split(":", 2) for line in f]
    with open("/proc/self/mountinfo") as f:
        mounts = [line.split() for line in f]
    for fields in mounts:
        dash = fields.index("-")
        kind, options = fields[dash + 1], fields[dash + 3].split(",")
        for number, controllers, path in groups:
            v2 = kind == "cgroup2" and number == "0" and not controllers
            v1 = kind == "cgroup" and "memory" in options and "memory" in controllers.split(",")
            if v1 or v2:
                root, point = fields[3], fields[4].replace("\\040", " ")
                inside = path[len(root):] if root != "/" and path.startswith(root) else path
                folder = point + (inside if root == "/" or path.startswith(root) else "")
                if os.path.exists(os.path.join(folder, "memory.max" if v2 else "memory.limit_in_bytes")):
                    return folder, ("memory.max" if v2 else "memory.limit_in_bytes")
    return None


class MemoryTest(Workdir):
    """A picture that does not fit into what the process may take is refused with the German
    message and status 1, before anything is written, instead of being killed by the system."""

    MESSAGE = "Für ein Bild von 10000 × 10000 Bildpunkten reicht der Speicher nicht."

    def check_refused_and_small_fits(self, prefix):
        for mode in ("--picture", "--animation"):
            with self.subTest(mode=mode):
                result = subprocess.run([*prefix, EXECUTABLE, mode, "gross.gif", "--size", "10000x10000"],
                                        cwd=self.dir, env=no_display_env(), capture_output=True,
                                        timeout=120)
                self.assertEqual(result.returncode, 1, result.stderr.decode())
                self.assertEqual(result.stderr.decode("utf-8").splitlines()[0],
                                 "orbiskop: " + self.MESSAGE)
                self.assertEqual(os.listdir(self.dir), [])
        result = subprocess.run([*prefix, EXECUTABLE, "--animation", "klein.gif", "--size", "640x480",
                                 "--steps", "20"], cwd=self.dir, env=no_display_env(),
                                capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(info(self.path("klein.gif"))[:2], ("GIF", (640, 480)))

    def test_address_space_limit(self):
        # 10000 x 10000 pixels are 400 MB of canvas; the program itself takes far less than 300.
        self.check_refused_and_small_fits(["prlimit", f"--as={300 * 2**20}"])

    def test_control_group_limit(self):
        own = own_memory_group()
        if own is None:
            self.skipTest("no memory control group to make a group in")
        folder, limit_file = own
        group = os.path.join(folder, f"orbiskop-test-{os.getpid()}")
        try:
            os.mkdir(group)
        except OSError as error:
            self.skipTest(f"cannot make a control group: {error}")
        try:
            try:
                with open(os.path.join(group, limit_file), "w") as f:
                    f.write(str(300 * 2**20))
            except OSError as error:  # v2 without the memory controller for the new group
                self.skipTest(f"cannot limit the new control group: {error}")
            # The shell moves itself into the group, then becomes the program.
            script = f'echo $$ > "{group}/cgroup.procs" && exec "$@"'
            if subprocess.run(["sh", "-c", script, "sh", "true"]).returncode != 0:
                self.skipTest("cannot move a process into the new control group")
            self.check_refused_and_small_fits(["sh", "-c", script, "sh"])
        finally:
            os.rmdir(group)


def run_on_a_terminal(args, cwd, columns):
    """Runs the program with its standard error on a new terminal (a pty) of the given width;
    returns the status, what the terminal received and the seconds the run took."""
    leader, follower = pty.openpty()
    fcntl.ioctl(follower, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    start = time.monotonic()
    process = subprocess.Popen([EXECUTABLE, *args], cwd=cwd, env=no_display_env(),
                               stdout=subprocess.DEVNULL, stderr=follower, stdin=subprocess.DEVNULL)
    os.close(follower)
    received = b""
    while True:
        try:
            chunk = os.read(leader, 4096)
        except OSError:  # the program has ended and closed its side
            break
        if not chunk:
            break
        received += chunk
    status = process.wait(timeout=120)
    elapsed = time.monotonic() - start
    os.close(leader)
    return status, received, elapsed


def interrupt_on_a_terminal(args, cwd, columns, number):
    """As run_on_a_terminal, but sends the signal once the first update has come; returns the
    status and what the terminal received."""
    leader, follower = pty.openpty()
    fcntl.ioctl(follower, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))

    def default_action():
        signal.signal(number, signal.SIG_DFL)

    process = subprocess.Popen([EXECUTABLE, *args], cwd=cwd, env=no_display_env(),
                               stdout=subprocess.DEVNULL, stderr=follower, stdin=subprocess.DEVNULL,
                               preexec_fn=default_action)
    os.close(follower)
    received = b""
    sent = False
    while True:
        try:
            chunk = os.read(leader, 4096)
        except OSError:
            break
        if not chunk:
            break
        received += chunk
        if not sent and b"Schritt" in received:
            process.send_signal(number)
            sent = True
    status = process.wait(timeout=120)
    os.close(leader)
    return status, received


class ProgressTest(Workdir):
    ARGS = ["--picture", "lang.gif", "--size", "640x480", "--steps", "150000"]

    def test_a_long_run_shows_its_steps_on_a_terminal_and_clears_them(self):
        status, received, elapsed = run_on_a_terminal(self.ARGS, self.dir, columns=60)
        self.assertEqual(status, 0)
        self.assertEqual(info(self.path("lang.gif"))[:2], ("GIF", (640, 480)))
        text = received.decode("utf-8")
        self.assertNotIn("\n", text, "a progress update began a new line")
        updates = [u for u in text.split("\r") if u.strip()]
        if elapsed < 0.3:
            self.skipTest("the run was too quick to show its progress")
        self.assertGreaterEqual(len(updates), 2, text)
        self.assertLessEqual(len(updates), 10 * elapsed + 2, "more than ten updates a second")
        steps = []
        for update in updates:
            self.assertLessEqual(len(update), 59, "wider than the terminal")
            match = re.fullmatch(r"orbiskop: Schritt (\d+) von 150000 \((\d+) %\)(, noch \d+:\d\d)? *", update)
            self.assertIsNotNone(match, repr(update))
            steps.append(int(match.group(1)))
            self.assertEqual(int(match.group(2)), steps[-1] * 100 // 150000)
        self.assertEqual(steps, sorted(steps))
        self.assertEqual(steps[-1], 150000, "the last step is not shown")
        self.assertIn(", noch ", text)
        # Cleared at the end: blanks over the last line, the cursor back at its start.
        cleared = re.search(r"\r( +)\r$", text)
        self.assertIsNotNone(cleared, repr(text[-80:]))
        self.assertGreaterEqual(len(cleared.group(1)), len(updates[-1].rstrip()))

    def test_a_signal_that_ends_the_run_clears_the_line(self):
        # Ctrl+C, a kill, a closed terminal: during the steps of a picture, and while an
        # animation's frames are written.
        exports = [self.ARGS, ["--animation", "lauf.gif", "--size", "640x480", "--steps", "100000",
                               "--every", "1"]]
        for args in exports:
            for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
                with self.subTest(mode=args[0], signal=number.name):
                    status, received = interrupt_on_a_terminal(args, self.dir, 60, number)
                    self.assertEqual(status, -number)
                    text = received.decode("utf-8")
                    self.assertIn("orbiskop: Schritt ", text)
                    last = text.rstrip(" \r").split("\r")[-1]
                    self.assertRegex(text, r"\r +\r$", "the line is not cleared")
                    self.assertGreaterEqual(len(re.search(r"( +)\r$", text).group(1)), len(last.rstrip()))
                    self.assertEqual(os.listdir(self.dir), [], "a file was left")

    def test_nothing_when_the_standard_error_is_no_terminal(self):
        result = run(*self.ARGS, cwd=self.dir)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")


def giflib_frame_count(path):
    """Reads the whole file with giflib's DGifSlurp; the frame count, or raises."""
    try:
        return slurp(path)["images"]
    except ValueError as error:
        raise AssertionError(str(error)) from None


class AnimationTest(Workdir):
    def animation(self, name, *args):
        result = run("--animation", name, *args, cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return self.path(name)

    def test_frames_played_are_the_pictures_of_their_steps(self):
        options = ("--size", "640x480", "--compare", "0,6")
        path = self.animation("lauf.gif", "--steps", "430", "--every", "20", "--delay", "55", *options)
        frame_steps = list(range(0, 430, 20)) + [430]
        self.assertEqual(giflib_frame_count(path), len(frame_steps))
        with Image.open(path) as animation:
            self.assertEqual(animation.info.get("version"), b"GIF89a")
            self.assertEqual(animation.n_frames, len(frame_steps))
            self.assertEqual(animation.info.get("loop"), 0, "the animation does not loop forever")
            # Played in order, as a viewer plays it; several frames checked, first and last.
            for frame in range(animation.n_frames):
                animation.seek(frame)
                self.assertEqual(animation.info.get("duration"), 60, "55 ms are 6 hundredths")
                if frame in (0, 1, 10, 20, 21, 22):
                    steps = frame_steps[frame]
                    picture = self.picture(f"bild{steps}.gif", "--steps", str(steps), *options)
                    self.assertEqual(animation.convert("RGB").tobytes(), rgb(picture),
                                     f"frame {frame} is not the picture of step {steps}")

    def test_defaults_give_a_frame_every_two_steps_for_800_steps(self):
        path = self.animation("lauf.gif", "--size", "1024x768")
        self.assertEqual(giflib_frame_count(path), 401)
        with Image.open(path) as animation:
            self.assertEqual(animation.size, (1024, 768))
            self.assertEqual(animation.info.get("duration"), 40)
            animation.seek(animation.n_frames - 1)
            self.assertEqual(animation.convert("RGB").tobytes(),
                             rgb(self.picture("bild.gif", "--size", "1024x768")))

    def test_an_optimizer_changes_no_frame(self):
        # gifsicle's strongest optimization rewrites every frame its own way; played by
        # Pillow, its file and ours show the same frames, and giflib reads both whole.
        gifsicle = shutil.which("gifsicle")
        if gifsicle is None:
            self.skipTest("gifsicle is not installed")
        path = self.animation("lauf.gif", "--size", "640x480", "--steps", "300", "--compare", "0,6")
        optimized = self.path("optimiert.gif")
        subprocess.run([gifsicle, "-O3", path, "-o", optimized], capture_output=True, timeout=120,
                       check=True)
        self.assertEqual(giflib_frame_count(path), 151)
        self.assertEqual(giflib_frame_count(optimized), 151)
        with Image.open(path) as ours, Image.open(optimized) as theirs:
            self.assertEqual(ours.n_frames, theirs.n_frames)
            for frame in range(ours.n_frames):
                ours.seek(frame)
                theirs.seek(frame)
                self.assertEqual(ours.convert("RGB").tobytes(), theirs.convert("RGB").tobytes(),
                                 f"frame {frame} differs")

    def test_chromium_shows_the_first_frame(self):
        chromium = shutil.which("chromium")
        if chromium is None:
            self.skipTest("chromium is not installed")
        # Long delays, so that the screenshot cannot catch a later frame.
        self.animation("lauf.gif", "--size", "640x480", "--steps", "40", "--delay", "60000")
        first = self.picture("bild.gif", "--size", "640x480", "--steps", "0")
        with open(self.path("seite.html"), "w") as f:
            f.write('<!DOCTYPE html><html><body style="margin:0;background:#808080">'
                    '<img src="lauf.gif" style="display:block"></body></html>')
        shot = self.path("bildschirm.png")
        subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                        "--force-color-profile=srgb", "--window-size=640,480",
                        f"--screenshot={shot}", "file://" + self.path("seite.html")],
                       env=no_display_env(), capture_output=True, timeout=120, check=True)
        self.assertEqual(rgb(shot), rgb(first),
                         "Chromium does not show the first frame")


if __name__ == "__main__":
    unittest.main()
