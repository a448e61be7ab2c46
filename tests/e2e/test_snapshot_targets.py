"""Snapshots (the key s) onto names that are no plain file, in a real X server: a named pipe
of the snapshot's name is refused in the error box and stays a pipe (the program neither hangs
on it nor replaces it), the run goes on; a symbolic link of the next snapshot's name stays a
link, and the file it points to becomes the snapshot."""

import os
import stat
import subprocess
import sys
import unittest

from PIL import Image

from harness import Program, XServer, answer_last, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"


def windows_named(server, name):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                            env=server.env(), capture_output=True, text=True)
    return result.stdout.split() if result.returncode == 0 else []


class SnapshotTargetTest(unittest.TestCase):
    def test_a_pipe_is_refused_in_the_box_and_a_link_is_kept(self):
        with XServer(800, 600) as server:
            program = Program(server, EXECUTABLE, args=["0,5"])
            try:
                pipe = os.path.join(program.workdir, "orbiskop01.gif")
                os.mkfifo(pipe)
                os.mkdir(os.path.join(program.workdir, "bilder"))
                target = os.path.join(program.workdir, "bilder", "bahn.gif")
                with open(target, "wb") as f:
                    f.write(b"an earlier picture")
                link = os.path.join(program.workdir, "orbiskop02.gif")
                os.symlink(os.path.join("bilder", "bahn.gif"), link)

                program.wait_for_window()
                answer_last(program, server, "n")

                program.keys("s")
                # The box carries the program's name, as the main window does.
                self.assertTrue(wait_until(lambda: len(windows_named(server, "orbiskop")) == 2,
                                           timeout=10), "no error box came")
                self.assertTrue(stat.S_ISFIFO(os.lstat(pipe).st_mode), "the pipe was replaced")
                self.assertIsNone(program.process.poll(), "the program ended")
                program.keys("Return")
                self.assertTrue(wait_until(lambda: len(windows_named(server, "orbiskop")) == 1,
                                           timeout=5), "the box did not close")

                program.keys("s")
                self.assertTrue(wait_until(lambda: os.path.getsize(target) > 100, timeout=10),
                                "the file behind the link was not written")
                self.assertEqual(os.readlink(link), os.path.join("bilder", "bahn.gif"))
                with Image.open(target) as image:
                    self.assertEqual(image.info.get("version"), b"GIF87a")
                self.assertEqual(sorted(os.listdir(program.workdir)),
                                 ["bilder", "orbiskop", "orbiskop01.gif", "orbiskop02.gif", "output.txt"])
                self.assertEqual(os.listdir(os.path.join(program.workdir, "bilder")), ["bahn.gif"])
                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(3.0), "Ctrl+C did not end the program")
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
