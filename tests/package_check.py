"""The Debian package, built from the build folder with cpack, holds what a school machine
needs: the stripped program, its desktop entry, icon, manual page, copyright and changelog,
and the packages it depends on. It is checked as built and unpacked into a temporary root;
nothing is installed on this machine."""

import glob
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/default")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is no PNG file")
    return struct.unpack(">II", header[16:24])


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="orbiskop-package-")
        try:
            built = run("cpack", "-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
                        "-B", os.path.join(cls.work, "out"))
            if built.returncode != 0:
                raise AssertionError(f"cpack failed:\n{built.stdout}{built.stderr}")
            debs = glob.glob(os.path.join(cls.work, "out", "*.deb"))
            if len(debs) != 1:
                raise AssertionError(f"cpack made {debs}, not one package")
            cls.deb = debs[0]
            cls.root = os.path.join(cls.work, "root")
            subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
            cls.fields = dict(re.findall(r"^ ([A-Za-z-]+): (.*)$",
                                         run("dpkg-deb", "-I", cls.deb).stdout, re.M))
        except BaseException:
            shutil.rmtree(cls.work)
            raise

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def test_name_fields_and_dependencies(self):
        arch = run("dpkg", "--print-architecture").stdout.strip()
        version = self.fields["Version"]
        self.assertEqual(os.path.basename(self.deb), f"orbiskop_{version}_{arch}.deb")
        self.assertEqual(self.fields["Package"], "orbiskop")
        self.assertEqual(self.fields["Architecture"], arch)
        depends = [item.strip() for item in self.fields["Depends"].split(",")]
        for wanted in ("fonts-liberation | fonts-liberation2", "fonts-dejavu-core"):
            self.assertIn(wanted, depends)
        # The xcb and offscreen platform plugins come with libqt6gui6; qt6-qpa-plugins would
        # only add others, and pull in more.
        self.assertFalse([d for d in depends if d.startswith("qt6-qpa-plugins")], depends)
        # Computed from the executable, with versions.
        for library in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6"):
            self.assertTrue(any(re.fullmatch(rf"{library} \(>= [^)]+\)", d) for d in depends),
                            f"{library} missing in {depends}")

    def test_contents(self):
        listing = run("dpkg-deb", "-c", self.deb).stdout.splitlines()
        files = {line.split()[-1] for line in listing if not line.startswith("d")}
        expected = {
            "./usr/bin/orbiskop",
            "./usr/share/applications/orbiskop.desktop",
            "./usr/share/icons/hicolor/scalable/apps/orbiskop.svg",
            "./usr/share/man/man1/orbiskop.1.gz",
            "./usr/share/doc/orbiskop/copyright",
            "./usr/share/doc/orbiskop/changelog.gz",
        } | {f"./usr/share/icons/hicolor/{s}x{s}/apps/orbiskop.png" for s in ICON_SIZES}
        self.assertEqual(files, expected)
        for line in listing:
            self.assertIn(" root/root ", line)
            mode = line.split()[0]
            self.assertIn(mode, ("drwxr-xr-x", "-rwxr-xr-x" if "/bin/" in line else "-rw-r--r--"))

    def test_program_is_stripped_and_answers(self):
        program = self.path("usr/bin/orbiskop")
        sections = run("readelf", "-S", "-W", program).stdout
        self.assertIn(".text", sections)
        self.assertNotIn(".symtab", sections)
        self.assertNotIn(".debug_", sections)
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}
        version = run(program, "--version", env=env)
        self.assertEqual((version.returncode, version.stdout, version.stderr),
                         (0, f"orbiskop {self.fields['Version']}\n", ""))
        usage = run(program, "--help", env=env)
        self.assertEqual((usage.returncode, usage.stderr), (0, ""))
        self.assertTrue(usage.stdout.startswith("Aufruf: orbiskop"), usage.stdout)
        # Every option the program names is explained in the manual page.
        with gzip.open(self.path("usr/share/man/man1/orbiskop.1.gz"), "rt", encoding="utf-8") as page:
            manual = page.read().replace("\\-", "-")
        for option in set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", usage.stdout)):
            self.assertRegex(manual, rf"\.B[IR]? {re.escape(option)}\b", f"{option} not in the manual page")

    def test_manual_page_renders_without_warnings(self):
        page = self.path("usr/share/man/man1/orbiskop.1.gz")
        env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
        rendered = run("man", "--warnings", "-l", page, env=env)
        self.assertEqual((rendered.returncode, rendered.stderr), (0, ""))
        for heading in ("ÜBERSICHT", "OPTIONEN", "TASTEN", "INFOTEXT", "SCHNAPPSCHÜSSE", "EXIT-STATUS"):
            self.assertRegex(rendered.stdout, rf"(?m)^{heading}$")
        self.assertIn(f"orbiskop {self.fields['Version']}", rendered.stdout)

    def test_icons_and_desktop_entry(self):
        for size in ICON_SIZES:
            self.assertEqual(png_size(self.path(f"usr/share/icons/hicolor/{size}x{size}/apps/orbiskop.png")),
                             (size, size))
        validated = run("desktop-file-validate", self.path("usr/share/applications/orbiskop.desktop"))
        self.assertEqual((validated.returncode, validated.stdout, validated.stderr), (0, "", ""))

    def test_copyright_and_changelog(self):
        with open(self.path("usr/share/doc/orbiskop/copyright"), encoding="utf-8") as file:
            copyright = file.read()
        self.assertTrue(copyright.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertRegex(copyright, r"(?m)^Files: \*\nCopyright: .+\nLicense: \S+")
        with gzip.open(self.path("usr/share/doc/orbiskop/changelog.gz"), "rt", encoding="utf-8") as file:
            first = file.readline()
        self.assertTrue(first.startswith(f"orbiskop ({self.fields['Version']}) "), first)

    def test_lintian_finds_no_error_or_warning(self):
        # Informational tags are allowed; warnings and errors fail.
        # Lintian leaves files in the temporary folder: it gets one that is removed afterwards.
        env = dict(os.environ, TMPDIR=self.work)
        checked = run("lintian", "--fail-on", "error,warning", self.deb, env=env)
        self.assertEqual(checked.returncode, 0, checked.stdout)
        self.assertNotRegex(checked.stdout, r"(?m)^[EW]: ")


if __name__ == "__main__":
    unittest.main()
