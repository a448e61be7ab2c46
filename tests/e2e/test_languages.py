"""Which language the real program speaks, for the language settings of the system and for
--lang against each of them: --help, a refusal and the message without a display, each in the
language expected. German output is the same bytes under German, C, POSIX, French and
--lang de; the English help names every option the German one names."""

import os
import re
import subprocess
import sys
import unittest

EXECUTABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default/orbiskop"

LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")

# (settings of the system, the language they give)
SYSTEMS = [
    ({"LANGUAGE": "en"}, "en"),
    ({"LANG": "en_US.UTF-8"}, "en"),
    ({"LANG": "de_DE.UTF-8"}, "de"),
    ({"LANG": "C"}, "de"),
    ({"LANG": "POSIX"}, "de"),
    ({"LANG": "fr_FR.UTF-8"}, "de"),
    ({}, "de"),
    ({"LANGUAGE": "fr:en", "LANG": "fr_FR.UTF-8"}, "en"),   # the first that is de or en
    ({"LANGUAGE": "de:en", "LANG": "en_US.UTF-8"}, "de"),
    ({"LC_ALL": "en_GB.UTF-8", "LANG": "de_DE.UTF-8"}, "en"),
    ({"LC_MESSAGES": "en_US.UTF-8", "LANG": "de_DE.UTF-8"}, "en"),
]

EXPECTED = {
    "de": {
        "help": "Aufruf: orbiskop [OPTIONEN] [EXZENTRIZITÄT]\n",
        "refusal": "orbiskop: --zoom verlangt eine ganze Zahl von 1 bis 8, nicht „9“.\n",
        "no display": "orbiskop: Keine Anzeige erreichbar: das Fenster kann nicht geöffnet "
                      "werden (DISPLAY ist nicht gesetzt, WAYLAND_DISPLAY ist nicht gesetzt). "
                      "Ein Bild ohne Bildschirm schreibt orbiskop --picture DATEI.gif.\n",
    },
    "en": {
        "help": "Usage: orbiskop [OPTIONS] [ECCENTRICITY]\n",
        "refusal": "orbiskop: --zoom takes a whole number from 1 to 8, not “9”.\n",
        "no display": "orbiskop: No display reachable: the window cannot be opened (DISPLAY is "
                      "not set, WAYLAND_DISPLAY is not set). To write a picture without a "
                      "screen: orbiskop --picture FILE.gif.\n",
    },
}


def environment(settings):
    env = {name: value for name, value in os.environ.items()
           if name not in LOCALE_VARIABLES and name not in ("DISPLAY", "WAYLAND_DISPLAY",
                                                             "QT_QPA_PLATFORM", "XAUTHORITY")}
    env.update(settings)
    return env


def outputs(settings, lang):
    """--help, a refusal and the message without a display, as the program writes them."""
    env = environment(settings)
    chosen = ["--lang", lang] if lang else []
    help_run = subprocess.run([EXECUTABLE, *chosen, "--help"], env=env, capture_output=True,
                              timeout=30)
    refusal = subprocess.run([EXECUTABLE, "--zoom", "9", *chosen], env=env, capture_output=True,
                             timeout=30)
    no_display = subprocess.run([EXECUTABLE, *chosen], env=env, capture_output=True, timeout=30)
    return {
        "help": (help_run.returncode, help_run.stdout.decode("utf-8")),
        "refusal": (refusal.returncode, refusal.stderr.decode("utf-8")),
        "no display": (no_display.returncode, no_display.stderr.decode("utf-8")),
    }


class LanguageTest(unittest.TestCase):
    def test_each_setting_and_lang_against_it(self):
        german = None
        for settings, language in SYSTEMS:
            for lang in (None, "de", "en"):
                expected = lang or language
                with self.subTest(system=settings, lang=lang):
                    got = outputs(settings, lang)
                    self.assertEqual(got["help"][0], 0)
                    self.assertTrue(got["help"][1].startswith(EXPECTED[expected]["help"]),
                                    got["help"][1][:80])
                    self.assertEqual(got["refusal"], (2, EXPECTED[expected]["refusal"]))
                    self.assertEqual(got["no display"], (1, EXPECTED[expected]["no display"]))
                    if expected == "de":
                        # Every German run writes the same bytes.
                        german = german or got
                        self.assertEqual(got, german)

    def test_english_help_names_every_option_and_fits_a_terminal(self):
        helps = {lang: outputs({}, lang)["help"][1] for lang in ("de", "en")}
        options = {lang: set(re.findall(r"(?<![\w-])--?[a-z][\w-]*", text))
                   for lang, text in helps.items()}
        self.assertEqual(options["de"], options["en"])
        for line in helps["en"].splitlines():
            self.assertLessEqual(len(line), 80, line)

    def test_unknown_language_is_refused_in_the_systems_language(self):
        for settings, message in (
                ({"LANG": "en_US.UTF-8"}, "orbiskop: --lang takes de (German) or en (English), "
                                          "not “fr”.\n"),
                ({"LANG": "C"}, "orbiskop: --lang verlangt de (Deutsch) oder en (Englisch), "
                                "nicht „fr“.\n")):
            with self.subTest(system=settings):
                result = subprocess.run([EXECUTABLE, "--lang", "fr"], env=environment(settings),
                                        capture_output=True, timeout=30)
                self.assertEqual((result.returncode, result.stderr.decode("utf-8")), (2, message))


if __name__ == "__main__":
    unittest.main()
