"""Where the real program reads its info text and writes its snapshots: started as the desktop
entry starts it (its Exec line, the home folder as working folder, a pictures folder named in
user-dirs.dirs), in the pictures folder's Orbiskop subfolder, made by the first snapshot, where
the next lesson's snapshots are numbered on after the first's;
started from a terminal, in the current folder; with --folder into a folder it cannot write,
a message, and the run goes on."""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image, ImageChops

from harness import Program, XServer, answer, answer_last, dialog_open, find_window, shown_notice, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"
DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                             "org.example.orbiskop.desktop")
INFO_TEXT = "Aufgabe für die Klasse: Beobachte die Flächen!\n"


def exec_arguments():
    """The arguments of the desktop entry's Exec line after the command, field codes left out
    as a launcher leaves them out when it starts the program without files."""
    with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
        line = next(l for l in entry.read().splitlines() if l.startswith("Exec="))
    words = shlex.split(line[len("Exec="):])
    if words[0] != "orbiskop":
        raise AssertionError(f"the desktop entry runs {words[0]}, not orbiskop")
    return [w for w in words[1:] if not (len(w) == 2 and w.startswith("%"))]


def user_environment(home):
    """A user whose desktop names ~/Bilder as the pictures folder, speaking German."""
    config = os.path.join(home, ".config")
    os.makedirs(config)
    with open(os.path.join(config, "user-dirs.dirs"), "w", encoding="utf-8") as dirs:
        dirs.write('XDG_DESKTOP_DIR="$HOME/Schreibtisch"\nXDG_PICTURES_DIR="$HOME/Bilder"\n')
    return {"HOME": home, "XDG_CONFIG_HOME": config, "LANGUAGE": "de", "LC_ALL": "C.UTF-8"}


def start_run(program, server):
    window = program.wait_for_window()
    answer(program, server, "")
    answer_last(program, server, "n")
    time.sleep(0.5)
    return window


def snapshot_notice(server, window, path):
    """Waits for the snapshot at path and for the notice that names it."""
    if not wait_until(lambda: os.path.exists(path), timeout=10):
        raise AssertionError(f"no snapshot {path}")
    return wait_until(lambda: shown_notice(server, window), timeout=3)


def visible_windows(server, name="orbiskop"):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                            env=server.env(), capture_output=True, text=True)
    return result.stdout.split()


class FoldersTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="orbiskop-folders-")
        self.home = os.path.join(self.work, "home")
        os.makedirs(self.home)
        self.user = user_environment(self.home)

    def tearDown(self):
        subprocess.run(["chmod", "-R", "u+w", self.work], check=False)
        shutil.rmtree(self.work, ignore_errors=True)

    def test_menu_start_uses_the_pictures_folder(self):
        pictures = os.path.join(self.home, "Bilder", "Orbiskop")
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE, args=exec_arguments(), workdir=self.home,
                              env=dict(server.env(), **self.user))
            try:
                window = start_run(program, server)
                self.assertFalse(os.path.exists(os.path.join(self.home, "Bilder")),
                                 "the start makes no folder")
                program.keys("s")
                snapshot = os.path.join(pictures, "orbiskop01.gif")
                self.assertEqual(snapshot_notice(server, window, snapshot),
                                 f"Bild gespeichert: {snapshot}")
                with Image.open(snapshot) as image:
                    self.assertEqual((image.format, image.size), ("GIF", (1024, 768)))
                self.assertEqual(sorted(os.listdir(pictures)), ["orbiskop01.gif"])
                self.assertFalse([n for n in os.listdir(self.home) if n.endswith(".gif")])
                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(2.0))
            finally:
                program.stop()

            # The next menu start lists the task the teacher put there, and its snapshot
            # follows the first lesson's, which stays as it was.
            with open(os.path.join(pictures, "orbiskop.txt"), "w", encoding="utf-8") as task:
                task.write(INFO_TEXT)
            with open(snapshot, "rb") as first:
                first_lesson = first.read()
            program = Program(server, EXECUTABLE, args=exec_arguments(), workdir=self.home,
                              env=dict(server.env(), **self.user))
            try:
                window = program.wait_for_window()
                self.assertTrue(wait_until(lambda: dialog_open(server), timeout=10))
                top = server.screenshot().crop((0, 0, 1024, 40))
                self.assertGreater(sum(1 for p in top.getdata() if p != (255, 255, 255)), 200,
                                   "the info text of the pictures folder is not listed")
                answer(program, server, "0,8")
                answer_last(program, server, "n")
                program.keys("s")
                second = os.path.join(pictures, "orbiskop02.gif")
                self.assertEqual(snapshot_notice(server, window, second), f"Bild gespeichert: {second}")
                with open(snapshot, "rb") as first:
                    self.assertEqual(first.read(), first_lesson, "the first lesson's snapshot was replaced")
                self.assertEqual(sorted(n for n in os.listdir(pictures) if n.endswith(".gif")),
                                 ["orbiskop01.gif", "orbiskop02.gif"])
            finally:
                program.stop()

    def test_terminal_start_writes_to_the_current_folder(self):
        here = os.path.join(self.work, "Unterricht")
        os.makedirs(here)
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE, workdir=here,
                              env=dict(server.env(), **self.user))
            try:
                window = start_run(program, server)
                program.keys("s")
                snapshot = os.path.join(here, "orbiskop01.gif")
                self.assertEqual(snapshot_notice(server, window, snapshot),
                                 f"Bild gespeichert: {snapshot}")
                self.assertFalse(os.path.exists(os.path.join(self.home, "Bilder")))
            finally:
                program.stop()

    def test_folder_that_cannot_be_written_gives_a_message_and_the_run_goes_on(self):
        folder = os.path.join(self.work, "schreibgeschützt")
        os.makedirs(folder)
        if os.geteuid() == 0:
            # Permission bits do not bind root: the folder is mounted read-only for the
            # program alone, in a mount namespace of its own.
            wrapper = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                       'mount --bind -o ro "$0" "$0" && exec "$@"', folder]
            if subprocess.run([*wrapper, "true"], capture_output=True).returncode != 0:
                self.skipTest("no mount namespace here")
        else:
            wrapper = []
            os.chmod(folder, 0o555)
        here = os.path.join(self.work, "Unterricht")
        os.makedirs(here)
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE, args=["--folder", folder], workdir=here,
                              env=dict(server.env(), **self.user), wrapper=wrapper)
            try:
                window = start_run(program, server)
                program.keys("s")
                self.assertTrue(wait_until(lambda: len(visible_windows(server)) == 2, timeout=5),
                                "no message came")
                self.assertEqual(os.listdir(folder), [])
                self.assertFalse([n for n in os.listdir(here) if n.endswith(".gif")])
                # The animation goes on behind the message and after it.
                before = server.screenshot()
                time.sleep(1.0)
                self.assertTrue(ImageChops.difference(before, server.screenshot()).getbbox(),
                                "the animation stopped behind the message")
                program.keys("Return")
                self.assertTrue(wait_until(lambda: len(visible_windows(server)) == 1, timeout=5),
                                "the message did not close")
                program.keys("p")
                self.assertTrue(wait_until(
                    lambda: (shown_notice(server, window) or "").startswith("Pause"), timeout=3),
                    "the keys do nothing after the message")
                self.assertIsNotNone(find_window(server, "orbiskop"))
                self.assertIsNone(program.process.poll())
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
