"""What the repository says about itself agrees with what it does: README's package lists are
the sets scripts/setup.sh installs, a build without the tests looks for none of the test
packages, a build without the distribution's flags makes no package, the LICENSE file is the
licence the copyright file names, and the dates of the changelog made from CHANGES.md are
right to the weekday."""

import datetime
import email.utils
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else ".")


def read(relative):
    with open(os.path.join(SOURCE_DIR, relative), encoding="utf-8") as file:
        return file.read()


def setup_list(*flags):
    listed = subprocess.run(["bash", os.path.join(SOURCE_DIR, "scripts", "setup.sh"), *flags,
                             "--list"], capture_output=True, text=True, check=True).stdout.split()
    if len(listed) != len(set(listed)):
        raise AssertionError(f"setup.sh {' '.join(flags)} names a package twice: {listed}")
    return listed


class ReadmePackagesTest(unittest.TestCase):
    def readme_sets(self):
        readme = read("README.md")
        section = readme[readme.index("### Building from source"):]
        section = section[:section.index("\n## ")]
        program = re.search(r"needs these Debian packages:\n\n```\n(.*?)```", section, re.S)
        packaging = re.search(r"Making the Debian package needs `([^`]+)` as well", section)
        tests = re.search(r"the tests need\s+`([^`]+)`", section)
        self.assertTrue(program and packaging and tests, "README's package lists are not found")
        return program.group(1).split(), packaging.group(1).split(), tests.group(1).split()

    def test_readme_names_what_setup_installs(self):
        program, packaging, tests = self.readme_sets()
        for words in (program, packaging, tests):
            self.assertEqual(len(words), len(set(words)), f"a package named twice: {words}")
        self.assertEqual(sorted(setup_list()), sorted(program))
        self.assertEqual(sorted(setup_list("--package")), sorted(program + packaging))
        self.assertEqual(sorted(setup_list("--tests")), sorted(program + packaging + tests))

    def test_readme_names_what_the_web_set_installs(self):
        readme = read("README.md")
        web = re.search(r"The web edition alone\s+needs\s+only `([^`]+)`", readme)
        self.assertTrue(web, "README's web set is not found")
        self.assertEqual(sorted(setup_list("--web")), sorted(web.group(1).split()))

    def test_setup_refuses_an_unknown_argument(self):
        refused = subprocess.run(["bash", os.path.join(SOURCE_DIR, "scripts", "setup.sh"),
                                  "--list", "--everything"], capture_output=True, text=True)
        self.assertEqual(refused.returncode, 2)
        self.assertEqual(refused.stdout, "")
        self.assertIn("usage:", refused.stderr)


class BuildWithoutTestsTest(unittest.TestCase):
    def test_configures_without_any_test_package(self):
        # The test packages are installed here; CMake is told to find none of them, as on a
        # machine that has only the program's packages.
        build = tempfile.mkdtemp(prefix="orbiskop-notests-")
        try:
            configured = subprocess.run(
                ["cmake", "-S", SOURCE_DIR, "-B", build, "-G", "Ninja", "-DBUILD_TESTING=OFF",
                 # As the build that runs this check: with or without the desktop on Qt.
                 "-DORBISKOP_QT=" + os.environ.get("ORBISKOP_QT", "ON"),
                 "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON"],
                capture_output=True, text=True)
            self.assertEqual(configured.returncode, 0, configured.stdout + configured.stderr)
            listed = subprocess.run(["ctest", "-N", "--test-dir", build], capture_output=True,
                                    text=True)
            self.assertIn("Total Tests: 0", listed.stdout)
            targets = subprocess.run(["cmake", "--build", build, "--target", "help"],
                                     capture_output=True, text=True, check=True).stdout
            self.assertNotRegex(targets, r"(?m)(^|/)test_\w+:")
        finally:
            shutil.rmtree(build)


    def test_a_build_without_the_distributions_flags_makes_no_package(self):
        if os.environ.get("ORBISKOP_QT", "ON") == "OFF":
            self.skipTest("the package holds the desktop program, which a build without Qt leaves out")
        build = tempfile.mkdtemp(prefix="orbiskop-unhardened-")
        try:
            configured = subprocess.run(
                ["cmake", "-S", SOURCE_DIR, "-B", build, "-G", "Ninja", "-DBUILD_TESTING=OFF",
                 # As the build that runs this check: with or without the desktop on Qt.
                 "-DORBISKOP_QT=" + os.environ.get("ORBISKOP_QT", "ON"),
                 "-DORBISKOP_DISTRIBUTION_FLAGS=OFF"], capture_output=True, text=True)
            self.assertEqual(configured.returncode, 0, configured.stdout + configured.stderr)
            with open(os.path.join(build, "CPackConfig.cmake"), encoding="utf-8") as config:
                scripts = re.search(r'(?m)^set\(CPACK_PRE_BUILD_SCRIPTS "([^"]+)"\)', config.read())
            self.assertTrue(scripts, "cpack runs no check before it packs")
            refused = subprocess.run(["cmake", "-P", scripts.group(1)], capture_output=True,
                                     text=True)
            self.assertNotEqual(refused.returncode, 0)
            self.assertIn("no hardening flags", refused.stderr)
        finally:
            shutil.rmtree(build)

class LicenseTest(unittest.TestCase):
    def test_license_file_is_the_licence_of_the_copyright_file(self):
        copyright = read("packaging/copyright")
        files = re.search(r"(?m)^Files: \*\nCopyright: (.+)\nLicense: (\S+)$", copyright)
        self.assertTrue(files, "no paragraph for all files")
        holder, name = files.groups()
        text = re.search(rf"(?m)^License: {re.escape(name)}\n((?: .*\n?)+)", copyright)
        self.assertTrue(text, f"the copyright file has no text of {name}")
        lines = ["" if line == " ." else line[1:] for line in text.group(1).splitlines()]
        self.assertEqual(read("LICENSE"), f"Copyright {holder}\n\n" + "\n".join(lines) + "\n")


class ReleaseDatesTest(unittest.TestCase):
    DATES = ("2026-12-22", "2000-02-29", "1900-03-01", "2024-01-01", "2027-02-28", "2099-12-31",
             "2023-03-05", "2100-03-01")

    def test_debian_dates_have_the_right_weekday(self):
        # The changelog's dates are worked out by CMake, weekday included; Python's calendar
        # is the yardstick.
        script = os.path.join(tempfile.mkdtemp(prefix="orbiskop-dates-"), "dates.cmake")
        try:
            with open(script, "w", encoding="utf-8") as file:
                file.write(f'include("{SOURCE_DIR}/packaging/Release.cmake")\n')
                for date in self.DATES:
                    file.write(f'orbiskop_debian_date({date} text)\nmessage(NOTICE "${{text}}")\n')
            printed = subprocess.run(["cmake", "-P", script], capture_output=True, text=True)
            self.assertEqual(printed.returncode, 0, printed.stderr)
        finally:
            shutil.rmtree(os.path.dirname(script))
        expected = [email.utils.format_datetime(datetime.datetime.fromisoformat(d).replace(
            hour=12, tzinfo=datetime.timezone.utc)).replace("-0000", "+0000") for d in self.DATES]
        self.assertEqual(printed.stderr.splitlines(), expected)

    def test_malformed_list_is_refused(self):
        # A line under a release that is neither an item nor its continuation stops the build.
        work = tempfile.mkdtemp(prefix="orbiskop-changes-")
        try:
            os.makedirs(os.path.join(work, "packaging"))
            shutil.copy(os.path.join(SOURCE_DIR, "packaging", "Release.cmake"),
                        os.path.join(work, "packaging"))
            cases = {
                "## 1.0.0 (2026-12-22)\n\nFirst release.\n": "neither an item",
                "## 1.0.0 (2026-12-22)\n": "lists no change",
                "## 1.0.0 (2026-13-22)\n\n- Something.\n": "is no date",
                "# Changes\n": "names no release",
            }
            for text, message in cases.items():
                with open(os.path.join(work, "CHANGES.md"), "w", encoding="utf-8") as file:
                    file.write(text)
                refused = subprocess.run(["cmake", "-P", os.path.join(work, "packaging",
                                                                      "Release.cmake")],
                                         capture_output=True, text=True)
                self.assertNotEqual(refused.returncode, 0, text)
                self.assertIn(message, refused.stderr, text)
        finally:
            shutil.rmtree(work)


if __name__ == "__main__":
    unittest.main()
