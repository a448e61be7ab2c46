"""The program's window under a real X server: full screen, white, its white screen a fill
for the X server (not its pixels) before the first question, ended by Ctrl+C; Ctrl+C in the
question ends it as well, and a run started as from su (no runtime folder) says nothing. The
running picture on the screen is the snapshot's, also where another window uncovered it."""

import sys
import time
import unittest

from harness import (Program, XServer, answer_last, cover_for_a_moment, find_window, hold_still, snapshot_pixels,
                     wait_until)

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"


def bytes_written(pid):
    with open(f"/proc/{pid}/io") as io:
        return int(dict(line.split(": ") for line in io.read().splitlines())["wchar"])


class WindowTest(unittest.TestCase):
    def test_covers_the_screen_and_ends_on_ctrl_c(self):
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE)
            try:
                window = program.wait_for_window()
                self.assertEqual(wait_until(lambda: program.geometry(window) == (0, 0, 1024, 768),
                                            timeout=5), True)
                self.assertEqual(program.geometry(window), (0, 0, 1024, 768))
                # The first question comes at once; all around it the window is white.
                dialog = wait_until(lambda: find_window(server, "Eingabe"), timeout=10)
                self.assertTrue(dialog, "the input dialog did not come")
                x, y, width, height = program.geometry(dialog)
                shot = server.screenshot()
                shot.paste((255, 255, 255), (x - 8, y - 40, x + width + 8, y + height + 8))
                self.assertEqual(shot.getextrema(), ((255, 255), (255, 255), (255, 255)),
                                 "the window is not white")
                program.keys("Return")
                self.assertTrue(wait_until(lambda: find_window(server, "Eingabe"), timeout=5))
                program.keys("Return")
                self.assertTrue(wait_until(lambda: not find_window(server, "Eingabe"), timeout=5))
                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(1.0), "Ctrl+C did not end the program")
                self.assertEqual(program.process.returncode, 0)
            finally:
                program.stop()

    def test_the_screen_goes_to_the_display_once_before_the_first_question(self):
        # The program writes nothing but X requests here, so its bytes written are what the
        # X server got: the white screen once (4 bytes a pixel, no shared memory), not again
        # when the window takes the focus or gives it to the question.
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE)
            try:
                self.assertTrue(wait_until(lambda: find_window(server, "Eingabe"), timeout=10))
                time.sleep(0.5)
                written = bytes_written(program.process.pid)
                screen = 1024 * 768 * 4
                self.assertGreater(written, screen)
                self.assertLess(written, 1.5 * screen, f"{written / screen:.2f} screens sent")
                # And the window shows it: above and below the question, all is white.
                shot = server.screenshot().convert("RGB")
                for band in ((0, 0, 1024, 192), (0, 576, 1024, 768)):
                    self.assertEqual(shot.crop(band).getcolors(), [(1024 * 192, (255, 255, 255))], band)
            finally:
                program.stop()

    def test_ctrl_c_in_the_question_ends_quietly_without_a_runtime_folder(self):
        with XServer(800, 600) as server:
            env = server.env()
            env.pop("XDG_RUNTIME_DIR")
            program = Program(server, EXECUTABLE, env=env)
            try:
                program.wait_for_window()
                self.assertTrue(wait_until(lambda: find_window(server, "Eingabe"), timeout=10))
                program.keys("ctrl+c")
                self.assertTrue(program.ended_within(1.0), "Ctrl+C in the question did not end the program")
                self.assertEqual(program.process.returncode, 0)
                self.assertEqual(program.output(), b"", "the run printed what is not its own")
            finally:
                program.stop()


    def test_a_window_passing_over_the_running_picture_leaves_it_whole(self):
        # The running picture's repaints go straight to the X server; where another window
        # uncovers it, it must come back as the program holds it now, not as it was before.
        with XServer(1024, 768) as server:
            program = Program(server, EXECUTABLE, args=["0.5"])
            try:
                window = program.wait_for_window()
                answer_last(program, server, "n")
                time.sleep(1.5)  # some 90 steps
                hold_still(program, window)
                running = server.screenshot()
                cover_for_a_moment(server, (100, 80, 824, 600))
                time.sleep(0.5)
                uncovered = server.screenshot()
                picture = snapshot_pixels(program, 1)
                self.assertTrue(running.tobytes() == picture, "the running picture differs from the snapshot")
                self.assertTrue(uncovered.tobytes() == picture, "the uncovered picture differs from the snapshot")
            finally:
                program.stop()


if __name__ == "__main__":
    unittest.main()
