"""Measures, for the real program under Xvfb at 1920 x 1080, the time from its exec to the first
question on the screen, German beside English (the catalogue loaded and every text of the start
looked up), and the time of `--help` from exec to exit in either language. The question is seen
the moment the X server maps the dialog: xev watches the root window and reports each window
mapped, so the figure has no polling step. Rounds alternate the order of the languages; medians
of each language and of the paired differences are printed. An anchor (an earlier build, which
may know no English) runs in German in the same rounds, as a third column.
Run: /usr/bin/python3 bench/language_start_under_xvfb.py build/ci/orbiskop [ROUNDS] [ANCHOR]"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import XServer, find_window  # noqa: E402

TITLES = {"de": "Eingabe", "en": "Input"}


def environment(base, language):
    env = {name: value for name, value in base.items()
           if name not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    env["LANGUAGE"] = language
    return env


def question_after(server, watcher, executable, language, title=None):
    """Seconds from exec to the mapping of the second top-level window, the dialog (the first
    is the main window), and a check that it is the question in that language."""
    folder = tempfile.mkdtemp(prefix="orbiskop-bench-")
    try:
        start = time.monotonic()
        program = subprocess.Popen([executable], cwd=folder, env=environment(server.env(), language),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        maps = 0
        while maps < 2:
            line = watcher.stdout.readline()
            if not line:
                raise AssertionError("xev ended")
            if line.startswith("MapNotify"):
                maps += 1
        seconds = time.monotonic() - start
        if not find_window(server, title or TITLES[language]):
            raise AssertionError(f"the window mapped is not the {language} question")
        program.kill()
        program.wait(timeout=10)
        time.sleep(0.1)  # the unmapping of the windows comes before the next run's maps
        return seconds
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def help_takes(executable, language):
    start = time.monotonic()
    subprocess.run([executable, "--help"], env=environment(os.environ, language),
                   stdout=subprocess.DEVNULL, check=True)
    return time.monotonic() - start


def drain(watcher):
    os.set_blocking(watcher.stdout.fileno(), False)
    while watcher.stdout.readline():
        pass
    os.set_blocking(watcher.stdout.fileno(), True)


def main():
    executable = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/ci/orbiskop")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    anchor = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    question = {"de": [], "en": [], "anchor": []}
    helps = {"de": [], "en": [], "anchor": []}
    with XServer(1920, 1080) as server:
        watcher = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=server.env(),
                                   stdout=subprocess.PIPE, text=True, bufsize=1)
        try:
            time.sleep(0.5)
            for round_number in range(rounds):
                order = ["de", "en"] + (["anchor"] if anchor else [])
                if round_number % 2:
                    order.reverse()
                for variant in order:
                    program, language = (anchor, "de") if variant == "anchor" else (executable, variant)
                    drain(watcher)
                    question[variant].append(question_after(server, watcher, program, language))
                    helps[variant].append(help_takes(program, language))
        finally:
            watcher.kill()
    print(f"{rounds} rounds, medians [ms]      German   English   English - German (paired)"
          + ("   anchor German   German - anchor (paired)" if anchor else ""))
    for name, figures in (("exec to the first question", question), ("--help, exec to exit", helps)):
        differences = [en - de for de, en in zip(figures["de"], figures["en"])]
        line = (f"{name:28} {1000 * statistics.median(figures['de']):8.1f} "
                f"{1000 * statistics.median(figures['en']):9.1f} "
                f"{1000 * statistics.median(differences):+12.1f}")
        if anchor:
            against = [de - old for de, old in zip(figures["de"], figures["anchor"])]
            line += (f"{' ' * 15}{1000 * statistics.median(figures['anchor']):8.1f} "
                     f"{1000 * statistics.median(against):+17.1f}")
        print(line)


if __name__ == "__main__":
    main()
