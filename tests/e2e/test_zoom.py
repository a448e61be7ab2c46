"""Zoom on a large screen: at 3840 x 2160 the program shows by default the very picture it
shows at 1920 x 1080, every pixel doubled, and its snapshot is that 1920 x 1080 picture."""

import os
import sys
import time
import unittest

from PIL import Image

from harness import Program, XServer, answer, answer_last, dialog_open, find_window, hold_still, wait_until

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"


def picture_after_two_steps(size):
    """The screen and the first snapshot of a run at the given screen size, both taken
    two steps after a new input: the speed is lowered to 2048 ms per step first, so that
    single steps are on before the third step, whatever the machine's pace."""
    with XServer(*size) as server:
        program = Program(server, EXECUTABLE, args=["0.5"])
        try:
            window = program.wait_for_window()
            answer(program, server, "n")
            program.keys(*["Left"] * 7, "Escape")
            if not wait_until(lambda: dialog_open(server), timeout=20):
                raise AssertionError("Esc did not ask again")
            answer(program, server, "")
            if not wait_until(lambda: not dialog_open(server), timeout=5):
                raise AssertionError("the question did not close")
            hold_still(program, window, timeout=6)  # e is taken after the first step's wait, with the second step
            screen = server.screenshot()
            program.keys("s")
            path = os.path.join(program.workdir, "orbiskop01.gif")
            if not wait_until(lambda: os.path.exists(path), timeout=10):
                raise AssertionError("no snapshot was written")
            with Image.open(path) as snapshot:
                return screen, snapshot.convert("RGB"), snapshot.size
        finally:
            program.stop()


def threads(pid):
    """The program's threads by id, each with its name."""
    named = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                named[task] = comm.read().strip()
        except OSError:
            pass  # ended meanwhile
    return named


def halved(image):
    return image.resize((image.width // 2, image.height // 2), Image.NEAREST)


def doubled(image):
    return image.resize((image.width * 2, image.height * 2), Image.NEAREST)


class ZoomTest(unittest.TestCase):
    def test_large_screen_shows_the_full_hd_picture_doubled(self):
        large, large_snapshot, large_snapshot_size = picture_after_two_steps((3840, 2160))
        full_hd, _, _ = picture_after_two_steps((1920, 1080))

        self.assertEqual(large_snapshot_size, (1920, 1080), "the snapshot is not the picture's size")
        self.assertTrue(halved(large).tobytes() == large_snapshot.tobytes(),
                        "the snapshot differs from the screen halved")
        self.assertTrue(doubled(halved(large)).tobytes() == large.tobytes(),
                        "the screen is not made of sharp 2 x 2 squares")
        self.assertTrue(halved(large).tobytes() == full_hd.tobytes(),
                        "the picture differs from the one at 1920 x 1080")

    def test_animating_zoomed_wakes_no_pool_thread(self):
        # Qt copies a tall zoomed rectangle with a pool of threads, whose wake-ups cost more
        # than the copy; the window copies its repaints itself. Pool threads that start up
        # (for the first picture) live on for a while, so only new ones count.
        with XServer(3840, 2160) as server:
            program = Program(server, EXECUTABLE, args=["0.5"])
            try:
                program.wait_for_window()
                answer_last(program, server, "n")
                before = threads(program.process.pid)
                time.sleep(3)
                started = {task: name for task, name in threads(program.process.pid).items()
                           if task not in before}
                self.assertEqual([name for name in started.values() if "pooled" in name], [])
            finally:
                program.stop()

    def test_zoom_option_sets_the_factor(self):
        cases = [((3840, 2160), ["--zoom", "1", "0.5"], (3840, 2160)),
                 ((1920, 1080), ["0.5", "--zoom=3"], (640, 360)),
                 ((1920, 1080), ["0.5", "--zoom=4"], (480, 270)),
                 # A portrait screen: its height alone would give 4, whose picture is 270 wide.
                 ((1080, 4000), ["0.5"], (360, 1333))]
        for screen, args, picture in cases:
            with self.subTest(args=args), XServer(*screen) as server:
                program = Program(server, EXECUTABLE, args=args)
                try:
                    program.wait_for_window()
                    answer_last(program, server, "n")
                    program.keys("s")
                    path = os.path.join(program.workdir, "orbiskop01.gif")
                    self.assertTrue(wait_until(lambda: os.path.exists(path), timeout=10))
                    with Image.open(path) as snapshot:
                        self.assertEqual(snapshot.size, picture)
                finally:
                    program.stop()

    def test_a_zoom_too_large_for_the_screen_is_refused_before_any_window(self):
        cases = [((1920, 1080), "5", "(1920 × 1080)", "384 × 216", "--zoom 4."),
                 ((1920, 1080), "8", "(1920 × 1080)", "240 × 135", "--zoom 4."),
                 ((1024, 768), "4", "(1024 × 768)", "256 × 192", "--zoom 3.")]
        for screen, zoom, named, picture, largest in cases:
            with self.subTest(screen=screen, zoom=zoom), XServer(*screen) as server:
                program = Program(server, EXECUTABLE, args=["--zoom", zoom, "0.5"])
                try:
                    self.assertTrue(program.ended_within(10), "the program did not end")
                    self.assertEqual(program.process.returncode, 2)
                    message = program.output().decode("utf-8")
                    self.assertTrue(message.startswith(f"orbiskop: --zoom {zoom} ist für diesen "
                                                       f"Bildschirm {named} zu groß"), message)
                    self.assertIn(f"das Bild wäre nur {picture} Bildpunkte groß", message)
                    self.assertTrue(message.rstrip().endswith(
                        f"Die größte Vergrößerung für diesen Bildschirm ist {largest}"), message)
                    self.assertEqual(message.count("\n"), 1)
                    self.assertIsNone(find_window(server, "orbiskop"))
                    self.assertFalse(dialog_open(server))
                finally:
                    program.stop()


if __name__ == "__main__":
    unittest.main()
