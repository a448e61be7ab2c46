"""What the repository says about itself agrees with what it does: README's package lists are
the sets scripts/setup.sh installs, and a build without the tests looks for none of the test
packages."""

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
                 "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON",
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


if __name__ == "__main__":
    unittest.main()
