"""The English and the German manual page say the same: the same options, keys, files and exit
statuses as tagged paragraphs (.TP) in the same number, the same subsections, and every option
named in one is named in the other. A paragraph added to one page alone fails here. Both pages,
the README and the help text in both languages name every option of the program's option
table, and the pages and the README every body the program reads as an eccentricity.

usage: manual_pages_check.py SOURCE_DIR"""

import os
import re
import sys
import unittest

SOURCE_DIR = sys.argv.pop(1) if len(sys.argv) > 1 else "."
PAGES = {"de": "orbiskop.1.in", "en": "orbiskop.en.1.in"}


def read(language):
    with open(os.path.join(SOURCE_DIR, "packaging", PAGES[language]), encoding="utf-8") as page:
        return page.read()


class ManualPagesTest(unittest.TestCase):
    def test_both_pages_have_the_same_paragraphs_and_options(self):
        pages = {language: read(language) for language in PAGES}
        for request in (r"^\.TP$", r"^\.SS ", r"^\.SY "):
            counts = {language: len(re.findall(request, page, re.M)) for language, page in pages.items()}
            self.assertEqual(counts["de"], counts["en"], request)
        options = {language: set(re.findall(r"\\-\\-[a-z][a-z\\-]*", page))
                   for language, page in pages.items()}
        self.assertEqual(options["de"], options["en"])
        statuses = {language: re.findall(r"^\.B (\d+(?: \+ N)?)$", page, re.M)
                    for language, page in pages.items()}
        self.assertEqual(statuses["de"], statuses["en"])

    def test_every_option_is_described_everywhere(self):
        with open(os.path.join(SOURCE_DIR, "program", "Options.cpp"), encoding="utf-8") as source:
            options_source = source.read()
        # The one table: {TOptionId::Zoom, "--zoom", ...
        names = re.findall(r'^\s*\{TOptionId::\w+, "(--[a-z-]+)"', options_source, re.M)
        self.assertGreater(len(names), 10)
        help_start = options_source.index("std::string HelpText()")
        help_de = options_source[help_start:options_source.index("\n}\n", help_start)]
        with open(os.path.join(SOURCE_DIR, "translations", "orbiskop_en.ts"), encoding="utf-8") as catalogue:
            help_en = re.search(r"<translation>(Usage: orbiskop .*?)</translation>", catalogue.read(), re.S).group(1)
        with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as readme:
            texts = {"README.md": readme.read(), "--help": help_de, "--help in English": help_en}
        pages = {PAGES[language]: read(language) for language in PAGES}
        for name in names:
            for where, text in texts.items():
                self.assertTrue(re.search(rf"{name}(?![a-z-])", text), f"{name} is not in {where}")
            for where, page in pages.items():
                self.assertTrue(re.search(re.escape(name.replace("-", "\\-")) + r"(?![a-z\\-])", page),
                                f"{name} is not in {where}")

    def test_both_pages_and_the_readme_name_every_body(self):
        # The names the program reads, from its one table: {"German", "English", other or nullptr, ...
        with open(os.path.join(SOURCE_DIR, "program", "Bodies.cpp"), encoding="utf-8") as source:
            rows = re.findall(r'^\s*\{"([^"]+)", "([^"]+)", (?:"([^"]+)"|nullptr), "', source.read(), re.M)
        self.assertEqual(len(rows), 12)
        with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as readme:
            texts = {"README.md": readme.read(), **{PAGES[language]: read(language) for language in PAGES}}
        for where, text in texts.items():
            for row in rows:
                for name in filter(None, row):
                    self.assertIn(name, text, where)

if __name__ == "__main__":
    unittest.main()
