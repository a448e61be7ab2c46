"""The Debian package, built from the build folder with cpack, holds what a school machine
needs: the program, hardened and stripped as Debian's own packages are, its desktop entry,
icon, manual pages, copyright and changelog, and the packages it depends on; lintian finds
nothing to say. It is checked as built and unpacked into a temporary root; nothing is
installed on this machine."""

import email.utils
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
from xml.etree import ElementTree

BUILD_DIR = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build/default")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
APPSTREAM_ID = "org.example.orbiskop"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


# A program built for another processor runs through the emulator that names (see
# tests/CMakeLists.txt).
EMULATOR = os.environ.get("ORBISKOP_TEST_EMULATOR", "").split()


def cached(name):
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as cache:
        return re.search(rf"(?m)^{name}:INTERNAL=(.*)$", cache.read()).group(1)


def cached_value(name):
    """A cache variable of any type; "" when it is not set."""
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as cache:
        found = re.search(rf"(?m)^{name}:\w+=(.*)$", cache.read())
    return found.group(1) if found else ""


def source_dir():
    return cached("CMAKE_HOME_DIRECTORY")


# Where the English manual page exists, it is the one in man1 and the German one goes to
# de/man1; otherwise the German page is in man1.
ENGLISH_PAGE = os.path.exists(os.path.join(source_dir(), "packaging", "orbiskop.en.1.in"))
MANUAL_PAGES = ({"usr/share/man/man1/orbiskop.1.gz": "en", "usr/share/man/de/man1/orbiskop.1.gz": "de"}
                if ENGLISH_PAGE else {"usr/share/man/man1/orbiskop.1.gz": "de"})
HEADINGS = {"de": ("BEZEICHNUNG", "ÜBERSICHT", "OPTIONEN", "TASTEN", "INFOTEXT", "SCHNAPPSCHÜSSE",
                   "EXIT-STATUS"),
            "en": ("NAME", "SYNOPSIS", "OPTIONS")}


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
        # The architecture the build is for: this machine's, or a cross compiler's target.
        arch = cached("ORBISKOP_DEBIAN_ARCHITECTURE")
        self.assertTrue(arch)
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
        # The window paints through Qt alone: no X library of the program's own.
        self.assertFalse([d for d in depends if d.startswith("libxcb") or d.startswith("libx11")], depends)
        # Nothing else: every other entry is a library that shlibdeps found.
        self.assertEqual(sorted(d for d in depends if not re.fullmatch(r"lib\S+ \(>= [^)]+\)", d)),
                         ["fonts-dejavu-core", "fonts-liberation | fonts-liberation2"])

    def test_description_names_the_languages_the_program_speaks(self):
        description = " ".join(run("dpkg-deb", "-f", self.deb, "Description").stdout.split())
        self.assertIn("speaks German and English", description)
        self.assertNotIn("All texts of the program are German", description)

    def test_contents(self):
        listing = run("dpkg-deb", "-c", self.deb).stdout.splitlines()
        files = {line.split()[-1] for line in listing if not line.startswith("d")}
        expected = {
            "./usr/bin/orbiskop",
            f"./usr/share/applications/{APPSTREAM_ID}.desktop",
            f"./usr/share/metainfo/{APPSTREAM_ID}.metainfo.xml",
            "./usr/share/icons/hicolor/scalable/apps/orbiskop.svg",
            "./usr/share/doc/orbiskop/copyright",
            "./usr/share/doc/orbiskop/changelog.gz",
            "./usr/share/lintian/overrides/orbiskop",
        } | {f"./usr/share/icons/hicolor/{s}x{s}/apps/orbiskop.png" for s in ICON_SIZES} | {
            f"./{page}" for page in MANUAL_PAGES}
        self.assertEqual(files, expected)
        for line in listing:
            self.assertIn(" root/root ", line)
            mode = line.split()[0]
            self.assertIn(mode, ("drwxr-xr-x", "-rwxr-xr-x" if "/bin/" in line else "-rw-r--r--"))

    def test_program_is_hardened_and_stripped_as_debian_does_it(self):
        program = self.path("usr/bin/orbiskop")
        sections = re.findall(r"^\s*\[\s*\d+\]\s+(\S+)", run("readelf", "-S", "-W", program).stdout, re.M)
        self.assertIn(".text", sections)
        for unneeded in (".symtab", ".comment", ".note"):
            self.assertNotIn(unneeded, sections)
        self.assertFalse([s for s in sections if s.startswith(".debug")], sections)
        # dh_strip keeps the build id, the ABI tag and the GNU property note (control-flow
        # protection marks); no other note.
        notes = {s for s in sections if s.startswith(".note")}
        self.assertIn(".note.gnu.build-id", notes)
        self.assertLessEqual(notes, {".note.gnu.build-id", ".note.ABI-tag", ".note.gnu.property"})
        # Position-independent, relocations read-only and bound at start.
        header = run("readelf", "-h", "-W", program).stdout
        self.assertRegex(header, r"Type:\s+DYN")
        dynamic = run("readelf", "-d", "-W", program).stdout
        self.assertRegex(dynamic, r"\(FLAGS\)\s+BIND_NOW")
        self.assertRegex(dynamic, r"\(FLAGS_1\)\s+Flags: .*\bNOW\b.*\bPIE\b")
        self.assertIn("GNU_RELRO", run("readelf", "-l", "-W", program).stdout)
        # _FORTIFY_SOURCE's checked functions and the stack protector are imported.
        imports = set(re.findall(r"^\s+U (\S+?)(?:@\S+)?$", run("nm", "-D", program).stdout, re.M))
        self.assertIn("__stack_chk_fail", imports)
        self.assertTrue([name for name in imports if re.fullmatch(r"__\w+_chk", name)
                         and name != "__stack_chk_fail"], sorted(imports))

    def test_program_answers_and_its_manual_pages_know_every_option(self):
        program = self.path("usr/bin/orbiskop")
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}
        version = run(*EMULATOR, program, "--version", env=env)
        self.assertEqual((version.returncode, version.stdout, version.stderr),
                         (0, f"orbiskop {self.fields['Version']}\n", ""))
        usage = run(*EMULATOR, program, "--help", env=env)
        self.assertEqual((usage.returncode, usage.stderr), (0, ""))
        self.assertTrue(usage.stdout.startswith("Aufruf: orbiskop"), usage.stdout)
        # Every option the program names is explained in each manual page.
        for page in MANUAL_PAGES:
            with gzip.open(self.path(page), "rt", encoding="utf-8") as file:
                manual = file.read().replace("\\-", "-")
            for option in set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", usage.stdout)):
                self.assertRegex(manual, rf"\.B[IR]? {re.escape(option)}\b",
                                 f"{option} not in {page}")

    def test_manual_pages_render_without_warnings_with_the_release_date(self):
        # Date and version come from the newest release, as the changelog's first entry has them.
        with gzip.open(self.path("usr/share/doc/orbiskop/changelog.gz"), "rt", encoding="utf-8") as file:
            changelog = file.read()
        released = email.utils.parsedate_to_datetime(
            re.search(r"(?m)^ -- .+?  (.+)$", changelog).group(1)).date().isoformat()
        for page, language in MANUAL_PAGES.items():
            env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
            rendered = run("man", "--warnings", "-l", self.path(page), env=env)
            self.assertEqual((rendered.returncode, rendered.stderr), (0, ""), page)
            for heading in HEADINGS[language]:
                self.assertRegex(rendered.stdout, rf"(?m)^{heading}$", page)
            footer = rendered.stdout.rstrip().splitlines()[-1].split()
            self.assertEqual((footer[0], footer[1], footer[-2]),
                             ("orbiskop", self.fields["Version"], released), page)

    def test_icons_and_desktop_entry(self):
        for size in ICON_SIZES:
            self.assertEqual(png_size(self.path(f"usr/share/icons/hicolor/{size}x{size}/apps/orbiskop.png")),
                             (size, size))
        validated = run("desktop-file-validate", self.path(f"usr/share/applications/{APPSTREAM_ID}.desktop"))
        self.assertEqual((validated.returncode, validated.stdout, validated.stderr), (0, "", ""))

    def test_metainfo_is_valid_and_describes_this_package(self):
        # No tag at all, not even pedantic ones; the tree check also finds the desktop entry
        # that the metainfo launches.
        # With the network too, as a software center reads it: nothing it names may be missing
        # (a screenshot only where its address is given).
        for command in (("validate", self.path(f"usr/share/metainfo/{APPSTREAM_ID}.metainfo.xml")),
                        ("validate-tree", self.root)):
            for network in ([], ["--no-net"]):
                validated = run("appstreamcli", command[0], "--pedantic", *network, command[1])
                self.assertEqual(validated.returncode, 0, validated.stdout + validated.stderr)
                self.assertNotRegex(validated.stdout, r"(?m)^\s*[EWIP]: ")
        component = ElementTree.parse(self.path(f"usr/share/metainfo/{APPSTREAM_ID}.metainfo.xml")).getroot()
        self.assertEqual(component.findtext("id"), APPSTREAM_ID)
        self.assertEqual(component.find("launchable").text, f"{APPSTREAM_ID}.desktop")
        for binary in component.iterfind("provides/binary"):
            self.assertTrue(os.access(self.path(f"usr/bin/{binary.text}"), os.X_OK), binary.text)
        self.assertEqual(component.find("project_license").text, "MIT")  # Expat's SPDX name
        self.assertEqual(component.findtext("developer_name"),
                         re.sub(r"\s*<[^>]*>$", "", self.fields["Maintainer"]))
        # The current release is this package's version, with the date of the changelog.
        release = component.find("releases/release")
        self.assertEqual(release.get("version"), self.fields["Version"])
        with gzip.open(self.path("usr/share/doc/orbiskop/changelog.gz"), "rt", encoding="utf-8") as file:
            trailer = re.search(r"(?m)^ -- .+?  (.+)$", file.read()).group(1)
        self.assertEqual(release.get("date"), email.utils.parsedate_to_datetime(trailer).date().isoformat())
        # English, each text with its German translation; the languages the program speaks.
        for path in ("summary", "description/p"):
            texts = component.findall(path)
            self.assertEqual(sorted(t.get(XML_LANG, "en") for t in texts),
                             sorted(["de", "en"] * (len(texts) // 2)), path)
            self.assertTrue(texts, path)
        languages = {lang.text for lang in component.iterfind("languages/lang")}
        spoken = {"de"} | {re.fullmatch(r"orbiskop_(\w+)\.ts", name).group(1)
                           for name in os.listdir(os.path.join(source_dir(), "translations"))
                           if re.fullmatch(r"orbiskop_\w+\.ts", name)}
        self.assertEqual(languages, spoken)
        # A screenshot only where the build was given its address.
        if cached_value("ORBISKOP_SCREENSHOT_URL"):
            self.check_screenshot(component, cached_value("ORBISKOP_SCREENSHOT_URL"))
        else:
            self.assertIsNone(component.find("screenshots"), "a screenshot nobody serves")

    def check_screenshot(self, component, address):
        """The screenshot is the one kept in the repository, at its size, under the address
        given, with its caption in English and German."""
        image = component.find("screenshots/screenshot/image")
        self.assertEqual(image.text, address)
        size = png_size(os.path.join(source_dir(), "data", "screenshots", "orbiskop.png"))
        self.assertEqual((int(image.get("width")), int(image.get("height"))), size)
        captions = component.findall("screenshots/screenshot/caption")
        self.assertEqual(sorted(c.get(XML_LANG, "en") for c in captions), ["de", "en"])

    def test_a_screenshot_address_given_at_configure_time_is_named(self):
        # A configure of its own, the program not built: the metainfo is made then.
        address = "https://schule.example.org/orbiskop/orbiskop.png"
        with tempfile.TemporaryDirectory(prefix="orbiskop-metainfo-") as build:
            configured = run("cmake", "-S", source_dir(), "-B", build, "-G", "Ninja", "-DBUILD_TESTING=OFF",
                             f"-DORBISKOP_SCREENSHOT_URL={address}")
            self.assertEqual(configured.returncode, 0, configured.stdout + configured.stderr)
            metainfo = os.path.join(build, "data", f"{APPSTREAM_ID}.metainfo.xml")
            validated = run("appstreamcli", "validate", "--pedantic", "--no-net", metainfo)
            self.assertEqual(validated.returncode, 0, validated.stdout + validated.stderr)
            self.check_screenshot(ElementTree.parse(metainfo).getroot(), address)

    def test_copyright_and_changelog(self):
        with open(self.path("usr/share/doc/orbiskop/copyright"), encoding="utf-8") as file:
            copyright = file.read()
        self.assertTrue(copyright.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertRegex(copyright, r"(?m)^Files: \*\nCopyright: .+\nLicense: \S+")
        # Made from CHANGES.md: its newest release first, each change an item.
        with gzip.open(self.path("usr/share/doc/orbiskop/changelog.gz"), "rt", encoding="utf-8") as file:
            changelog = file.read()
        parsed = run("dpkg-parsechangelog", "-l-", "--all", input=changelog)
        self.assertEqual((parsed.returncode, parsed.stderr), (0, ""))
        self.assertIn(f"Version: {self.fields['Version']}\n", parsed.stdout)
        with open(os.path.join(source_dir(), "CHANGES.md"), encoding="utf-8") as file:
            changes = file.read()
        first = re.search(r"(?m)^## (\S+) \((\S+)\)$", changes)
        self.assertEqual(first.group(1), self.fields["Version"])
        items = re.findall(r"(?m)^- (.*(?:\n  .*)*)", changes)
        listed = re.findall(r"(?m)^  \* (.*(?:\n    .*)*)", changelog)
        self.assertEqual([re.sub(r"\s+", " ", i) for i in listed], [re.sub(r"\s+", " ", i) for i in items])

    def test_lintian_has_nothing_to_say(self):
        # Not even informational or pedantic tags; what it would say about German words is
        # overridden, each override after a comment with its reason.
        # Lintian leaves files in the temporary folder: it gets one that is removed afterwards.
        env = dict(os.environ, TMPDIR=self.work)
        checked = run("lintian", "--pedantic", "--display-info",
                      "--fail-on", "error,warning,info,pedantic", self.deb, env=env)
        self.assertEqual(checked.returncode, 0, checked.stdout)
        self.assertNotRegex(checked.stdout, r"(?m)^[EWIPX]: ")
        with open(self.path("usr/share/lintian/overrides/orbiskop"), encoding="utf-8") as file:
            overrides = file.read().splitlines()
        self.assertTrue(overrides and overrides[0].startswith("# "), overrides)
        for before, line in zip(overrides, overrides[1:]):
            self.assertRegex(line, r"^(# |orbiskop: )")
            if line.startswith("orbiskop: "):
                self.assertRegex(before, r"^(# |orbiskop: )")

if __name__ == "__main__":
    unittest.main()
