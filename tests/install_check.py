"""cmake --install puts the program, its desktop entry and its icon where a desktop's menu
finds them, and the desktop entry is valid."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR = sys.argv.pop(1) if len(sys.argv) > 1 else "build/default"
MAIN_CATEGORIES = {"AudioVideo", "Audio", "Video", "Development", "Education", "Game",
                   "Graphics", "Network", "Office", "Science", "Settings", "System", "Utility"}


class InstallTest(unittest.TestCase):
    def test_installed_layout(self):
        prefix = tempfile.mkdtemp(prefix="orbiskop-install-")
        try:
            subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix], check=True,
                           capture_output=True)
            program = os.path.join(prefix, "bin", "orbiskop")
            desktop = os.path.join(prefix, "share", "applications", "org.example.orbiskop.desktop")
            icon = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps",
                                "orbiskop.svg")
            self.assertTrue(os.access(program, os.X_OK))
            self.assertTrue(os.path.isfile(icon))
            with open(desktop, encoding="utf-8") as entry:
                text = entry.read()
            # The menu starts the program with options that its help documents.
            command = re.search(r"(?m)^Exec=(.*)$", text).group(1).split()
            self.assertEqual(command[0], "orbiskop")
            usage = subprocess.run([program, "--help"], capture_output=True, text=True,
                                   env={"PATH": "/usr/bin:/bin", "LANGUAGE": "de"}).stdout
            for option in command[1:]:
                self.assertRegex(usage, rf"(?m)^\s+{re.escape(option)}\b", option)
            self.assertIn("Icon=orbiskop", text)
            # One main category, so that menus list the program once, under Education.
            categories = re.search(r"(?m)^Categories=(.*)$", text).group(1).split(";")
            self.assertEqual([c for c in categories if c in MAIN_CATEGORIES], ["Education"])
            self.assertIn("Astronomy", categories)
            validated = subprocess.run(["desktop-file-validate", desktop], capture_output=True,
                                       text=True)
            self.assertEqual((validated.returncode, validated.stdout, validated.stderr),
                             (0, "", ""))
            version = subprocess.run([program, "--version"], capture_output=True, text=True)
            self.assertEqual(version.returncode, 0)
        finally:
            shutil.rmtree(prefix)


if __name__ == "__main__":
    unittest.main()
