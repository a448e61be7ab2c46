"""Pictures and animations on real machines' faults, through the real program: a read-only
or full file system, a folder the user may not write to, a target that is no file (a device,
a pipe, a folder) or a link, names up to the file system's limit, names that would mess up
the terminal, and Ctrl+C, SIGTERM or a closed terminal while the file is written. The exit
status follows one rule: 2 when the output is refused before anything is made, 1 when
writing fails once it has begun, 128 + N (killed by signal N) for a signal."""

import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

EXECUTABLE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop")
EARLIER = b"an earlier picture"
SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)


def no_display_env():
    return {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


def default_signals():
    """In the child before exec: the signals' default actions, whatever the test runner
    ignores (a shell starts background jobs with SIGINT ignored)."""
    for number in (*SIGNALS, signal.SIGXFSZ):
        signal.signal(number, signal.SIG_DFL)


def default_signals_without_core():
    """As default_signals, and no core file for SIGQUIT."""
    default_signals()
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def run(*args, cwd):
    return subprocess.run([EXECUTABLE, *args], cwd=cwd, env=no_display_env(),
                          capture_output=True, timeout=120, preexec_fn=default_signals)


def namespace_command():
    """The command that gives a private mount namespace, or None where there is none."""
    command = ["unshare", "--mount", "--propagation", "private"]
    if os.geteuid() != 0:
        command.insert(1, "--map-root-user")
    try:
        if subprocess.run(command + ["true"], capture_output=True).returncode == 0:
            return command
    except FileNotFoundError:
        pass
    return None


# Mounts a 64 KB file system at $1 holding an earlier bild.gif, fills it or makes it
# read-only ($2), runs the program there, and then lists the folder and shows the earlier
# file, since the file system goes with the namespace.
SMALL_FS = r'''
set -e
mount -t tmpfs -o size=64k tmpfs "$1"
printf '%s' "$3" > "$1/bild.gif"
if [ "$2" = full ]; then cat /dev/zero > "$1/filler" 2>/dev/null || true
else mount -o remount,ro "$1"; fi
cd "$1"
shift 3
set +e
"$@"
status=$?
echo "ENTRIES: $(ls -A | tr '\n' ' ')"
echo "EARLIER: $(cat bild.gif)"
exit $status
'''


class Workdir(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orbiskop-faults-")

    def tearDown(self):
        subprocess.run(["chmod", "-R", "u+rwx", self.dir])
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write_earlier(self, name="bild.gif"):
        with open(self.path(name), "wb") as f:
            f.write(EARLIER)

    def assert_earlier(self, name="bild.gif"):
        with open(self.path(name), "rb") as f:
            self.assertEqual(f.read(), EARLIER, f"{name} lost its bytes")


class FileSystemTest(Workdir):
    def test_read_only_is_refused_before_writing_and_full_fails_while_writing(self):
        namespace = namespace_command()
        if namespace is None:
            self.skipTest("no mount namespace here")
        mount_point = self.path("stick")
        os.mkdir(mount_point)
        cases = [
            # kind, status, the message's reason
            ("ro", 2, "kann nicht angelegt werden: das Dateisystem ist schreibgeschützt"),
            ("full", 1, "kann nicht geschrieben werden: der Datenträger ist voll"),
        ]
        for kind, status, reason in cases:
            for mode in ("--picture", "--animation"):
                with self.subTest(kind=kind, mode=mode):
                    result = subprocess.run(
                        namespace + ["bash", "-c", SMALL_FS, "_", mount_point, kind, EARLIER.decode(),
                                     EXECUTABLE, mode, "bild.gif", "--size", "640x480"],
                        env=no_display_env(), capture_output=True, timeout=120)
                    message = result.stderr.decode()
                    self.assertEqual(result.returncode, status, message)
                    self.assertIn(reason, message)
                    self.assertIn(f"(im Ordner „{mount_point}“)", message)
                    self.assertNotIn("keine Berechtigung", message)
                    lines = result.stdout.decode().splitlines()
                    expected_entries = "bild.gif filler" if kind == "full" else "bild.gif"
                    self.assertEqual(lines[-2].split(": ", 1)[1].strip(), expected_entries,
                                     "a temporary file was left behind")
                    self.assertEqual(lines[-1], "EARLIER: " + EARLIER.decode())

    def test_a_folder_the_user_may_not_write_to_is_refused_with_status_2(self):
        # Root writes past permissions: then a copy of the program runs as "nobody".
        self.write_earlier()
        command = [EXECUTABLE]
        if os.geteuid() == 0:
            shutil.copy(EXECUTABLE, self.path("orbiskop"))
            os.chmod(self.path("orbiskop"), 0o755)
            os.chmod(self.dir, 0o755)
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                       self.path("orbiskop")]
        else:
            os.chmod(self.dir, 0o555)
        env = no_display_env()
        env["XDG_RUNTIME_DIR"] = tempfile.gettempdir()
        for mode in ("--picture", "--animation"):
            with self.subTest(mode=mode):
                result = subprocess.run(command + [mode, "bild.gif", "--size", "640x480"],
                                        cwd=self.dir, env=env, capture_output=True, timeout=120)
                self.assertEqual(result.returncode, 2, result.stderr.decode())
                self.assertIn("kann nicht angelegt werden: keine Berechtigung", result.stderr.decode())
                self.assert_earlier()
        self.assertEqual(sorted(os.listdir(self.dir)),
                         ["bild.gif", "orbiskop"] if os.geteuid() == 0 else ["bild.gif"])


class TargetTest(Workdir):
    def test_targets_that_are_no_file_are_refused_and_stay_as_they_were(self):
        os.mkdir(self.path("ordner"))
        os.mkfifo(self.path("pipe.gif"))
        # A device of its own where the test may make one (as root, who could replace the
        # system's /dev/null if the program were wrong), else the system's.
        device = "/dev/null"
        if os.geteuid() == 0:
            device = self.path("geraet")
            os.mknod(device, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
        os.symlink(device, self.path("null.gif"))
        cases = [
            # name, the reason, a test of what it still is
            (device, "der Name gehört einem Gerät, nicht einer Datei",
             lambda: stat.S_ISCHR(os.lstat(device).st_mode)),
            ("null.gif", "der Name gehört einem Gerät, nicht einer Datei",
             lambda: os.readlink(self.path("null.gif")) == device),
            ("pipe.gif", "der Name gehört einer benannten Pipe (FIFO), nicht einer Datei",
             lambda: stat.S_ISFIFO(os.lstat(self.path("pipe.gif")).st_mode)),
            ("ordner", "der Name gehört einem Ordner",
             lambda: os.path.isdir(self.path("ordner")) and not os.listdir(self.path("ordner"))),
        ]
        entries = sorted(os.listdir(self.dir))
        for name, reason, still in cases:
            for mode in ("--picture", "--animation"):
                with self.subTest(name=name, mode=mode):
                    result = run(mode, name, "--size", "320x240", "--steps", "10", cwd=self.dir)
                    self.assertEqual(result.returncode, 2, result.stderr.decode())
                    self.assertIn(reason, result.stderr.decode())
                    self.assertTrue(still(), f"{name} was changed")
                    self.assertEqual(sorted(os.listdir(self.dir)), entries)

    def test_a_link_keeps_pointing_at_the_file_that_is_replaced(self):
        os.mkdir(self.path("bilder"))
        self.write_earlier(os.path.join("bilder", "bahn.gif"))
        os.symlink(os.path.join("bilder", "bahn.gif"), self.path("bild.gif"))
        for mode in ("--picture", "--animation"):
            with self.subTest(mode=mode):
                result = run(mode, "bild.gif", "--size", "320x240", "--steps", "10", cwd=self.dir)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(os.readlink(self.path("bild.gif")), os.path.join("bilder", "bahn.gif"))
                with Image.open(self.path(os.path.join("bilder", "bahn.gif"))) as image:
                    self.assertEqual(image.size, (320, 240))
                self.assertEqual(sorted(os.listdir(self.dir)), ["bild.gif", "bilder"])
                self.assertEqual(os.listdir(self.path("bilder")), ["bahn.gif"])


class NameTest(Workdir):
    def test_names_up_to_255_bytes_work(self):
        for length in (248, 251, 255):
            name = "b" * (length - 4) + ".gif"
            for mode in ("--picture", "--animation"):
                with self.subTest(length=length, mode=mode):
                    result = run(mode, name, "--size", "320x240", "--steps", "10", cwd=self.dir)
                    self.assertEqual(result.returncode, 0, result.stderr.decode())
                    with Image.open(self.path(name)) as image:
                        self.assertEqual(image.size, (320, 240))
                    self.assertEqual(os.listdir(self.dir), [name])
                    os.remove(self.path(name))
        result = run("--picture", "b" * 252 + ".gif", cwd=self.dir)
        self.assertEqual(result.returncode, 2)
        self.assertIn("der Name ist zu lang", result.stderr.decode())

    def test_names_in_messages_are_bounded_and_escaped(self):
        cases = [
            # the name (missing folder), what the message shows of it
            (os.path.join("fehlt\x1b[2J\x07", "bild.gif"), "„fehlt\\x1B[2J\\x07/bild.gif“"),
            (os.path.join("fehlt", "bild\n.gif"), "„fehlt/bild\\n.gif“"),
            (os.path.join("fehlt" * 1000, "bild.gif"), "…"),
        ]
        for name, shown in cases:
            with self.subTest(name=name[:40]):
                result = run("--picture", name, cwd=self.dir)
                self.assertEqual(result.returncode, 2)
                message = result.stderr.decode()
                self.assertIn(shown, message)
                self.assertTrue(all(c >= " " for c in message.rstrip("\n")), repr(message))
                self.assertLess(len(message), 400, "the name is not bounded")


class SignalTest(Workdir):
    """A signal while the file is written, sent once the program holds a file with bytes in
    it open in the folder: unnamed, or under a temporary name where the file system has no
    unnamed files."""

    def writing(self, pid):
        """Whether process pid holds a file of the folder open that has bytes in it (an
        unnamed one shows in /proc as the folder's "#inode (deleted)")."""
        folder = os.path.realpath(self.dir) + "/"
        handles = f"/proc/{pid}/fd"
        try:
            numbers = os.listdir(handles)
        except OSError:
            return False
        for number in numbers:
            try:
                if (os.readlink(f"{handles}/{number}").startswith(folder)
                        and os.stat(f"{handles}/{number}").st_size > 0):
                    return True
            except OSError:
                pass
        return False

    def interrupt(self, number, args, watch=False):
        """Runs the program until it writes, sends the signal; the status, or None when the
        program finished before it was seen writing. With watch, the folder is checked
        until then to hold nothing but the earlier file."""
        process = subprocess.Popen([EXECUTABLE, *args], cwd=self.dir, env=no_display_env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   preexec_fn=default_signals_without_core)
        try:
            while process.poll() is None:
                if watch:
                    self.assertEqual(os.listdir(self.dir), ["bild.gif"], "a file shows while written")
                if self.writing(process.pid):
                    process.send_signal(number)
                    break
                time.sleep(0.0005)
            process.wait(timeout=60)
        finally:
            if process.poll() is None:
                process.kill()
            process.stderr.close()
        return process.returncode

    def outcome(self):
        """After a run: no temporary file is left, and the target is either the earlier file
        or a complete picture (when the signal came after the file was done); whether it is
        the earlier one."""
        self.assertEqual(os.listdir(self.dir), ["bild.gif"], "a temporary file was left")
        with open(self.path("bild.gif"), "rb") as f:
            if f.read() == EARLIER:
                return True
        with Image.open(self.path("bild.gif")) as image:
            image.seek(image.n_frames - 1)
            image.load()
        return False

    def test_a_run_killed_by_any_signal_leaves_nothing_in_the_folder(self):
        # SIGKILL (the out-of-memory killer) and SIGQUIT (Ctrl+\) during a long animation,
        # whose frames stream into the file as they are made.
        args = ("--animation", "bild.gif", "--size", "1920x1080", "--steps", "100000", "--every", "1")
        for number in (signal.SIGKILL, signal.SIGQUIT):
            with self.subTest(signal=number.name):
                self.write_earlier()
                self.assertEqual(self.interrupt(number, args, watch=True), -number)
                self.assertTrue(self.outcome(), "the earlier file was replaced")

    def test_a_file_size_limit_ends_the_write_with_status_1_and_its_reason(self):
        # Both files grow beyond 64 KB.
        exports = [("--picture", "bild.gif", "--size", "8000x8000"),
                   ("--animation", "bild.gif", "--size", "1920x1080", "--steps", "400")]
        for args in exports:
            with self.subTest(mode=args[0]):
                self.write_earlier()
                result = subprocess.run(["bash", "-c", 'ulimit -f 64 && exec "$@"', "_", EXECUTABLE, *args],
                                        cwd=self.dir, env=no_display_env(), capture_output=True,
                                        timeout=120, preexec_fn=default_signals)
                message = result.stderr.decode()
                self.assertEqual(result.returncode, 1, message)
                self.assertIn("kann nicht geschrieben werden: die Datei würde zu groß", message)
                self.assertTrue(self.outcome(), "the earlier file was replaced")

    def test_a_signal_removes_the_temporary_file_and_ends_the_program_as_the_signal_does(self):
        # The picture is written in some tens of milliseconds at the end, the animation's frames
        # as they are made.
        exports = [
            ("--picture", "bild.gif", "--size", "8000x8000", "--steps", "10"),
            ("--animation", "bild.gif", "--size", "1920x1080", "--steps", "10000", "--every", "1"),
        ]
        for args in exports:
            for number in SIGNALS:
                with self.subTest(mode=args[0], signal=number.name):
                    # A signal that comes only once the file is done is tried again, until
                    # one meets the write.
                    met = False
                    for _ in range(5):
                        self.write_earlier()
                        status = self.interrupt(number, args)
                        kept = self.outcome()
                        if status == -number and kept:
                            met = True
                            break
                        self.assertIn(status, (0, -number))
                    self.assertTrue(met, "no signal met the write, or it was not ended by the signal")

    def test_the_shell_sees_128_plus_the_signal(self):
        # The shell starts the program, says its number, and waits for it.
        script = '"$@" & echo $!; wait $!; echo "status $?"'
        statuses = []
        for _ in range(5):
            self.write_earlier()
            shell = subprocess.Popen(["bash", "-c", script, "_", EXECUTABLE, "--animation", "bild.gif",
                                      "--size", "1920x1080", "--steps", "10000", "--every", "1"],
                                     cwd=self.dir, env=no_display_env(), stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL)
            pid = int(shell.stdout.readline())
            while not self.writing(pid) and shell.poll() is None:
                time.sleep(0.001)
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            statuses.append(shell.communicate(timeout=120)[0].decode().split()[-1])
            if self.outcome():
                break
        self.assertEqual(statuses[-1], str(128 + signal.SIGTERM))


if __name__ == "__main__":
    unittest.main()
