"""The translation check fails where it must: on a small tree of code and catalogue, each fault
it exists for (a text without translation, a translation whose text is gone from the code, a
placeholder lost in translation, a Tr call lupdate cannot read, a file message's action not
marked, German text that does not go through Tr) is reported with its place, and the complete tree passes.

usage: translation_check_test.py LUPDATE"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

LUPDATE = sys.argv.pop(1) if len(sys.argv) > 1 else "/usr/lib/qt6/bin/lupdate"
CHECK = pathlib.Path(__file__).with_name("translation_check.py")
OPTIONS = "-silent,-tr-function-alias,translate+=Tr,-locations,none,-source-language,de"

CODE = """
void Unit() {
    Tr("Unit", "Hallo %1");
    ErrorReason::FileMessage(name, QT_TRANSLATE_NOOP("ErrorReason", "gelesen"), error);
}
"""

CATALOGUE = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ErrorReason</name>
    <message>
        <source>gelesen</source>
        <translation>read</translation>
    </message>
</context>
<context>
    <name>Unit</name>
    <message>
        <source>Hallo %1</source>
        <translation>{hello}</translation>
    </message>
</context>
</TS>
"""


def check(code, hello="Hello %1"):
    with tempfile.TemporaryDirectory() as root:
        (pathlib.Path(root) / "program").mkdir()
        (pathlib.Path(root) / "program" / "Unit.cpp").write_text(code, encoding="utf-8")
        ts = pathlib.Path(root) / "orbiskop_en.ts"
        ts.write_text(CATALOGUE.format(hello=hello), encoding="utf-8")
        before = ts.read_bytes()
        result = subprocess.run(["/usr/bin/python3", str(CHECK), LUPDATE, root, str(ts), "program",
                                 OPTIONS], capture_output=True, text=True)
        assert ts.read_bytes() == before, "the check changed the catalogue"
        return result.returncode, result.stdout


class TranslationCheckTest(unittest.TestCase):
    def test_a_complete_tree_passes(self):
        self.assertEqual(check(CODE), (0, "every text has its translation\n"))

    def test_each_fault_is_reported_with_its_place(self):
        cases = [
            ("a new text", CODE.replace("}\n", '    Tr("Unit", "Neu");\n}\n', 1), "Hello %1",
             "[Unit] 'Neu': unfinished"),
            ("a text gone from the code", CODE.replace('    Tr("Unit", "Hallo %1");\n', ""),
             "Hello %1", "[Unit] 'Hallo %1': vanished"),
            ("a changed German text", CODE.replace("Hallo %1", "Guten Tag %1"), "Hello %1",
             "[Unit] 'Guten Tag %1': unfinished"),
            ("a placeholder lost", CODE, "Hello", "[Unit] 'Hallo %1': placeholders ['%1'], translated []"),
            ("an empty translation", CODE, "", "[Unit] 'Hallo %1': empty translation"),
            ("a context lupdate cannot read", CODE.replace('Tr("Unit", "Hallo %1")',
                                                           'Tr(\n  Context, "Hallo %1")'),
             "Hello %1", "program/Unit.cpp:3: Tr needs a string literal as its context"),
            ("German text outside Tr", CODE.replace("}\n", '    Show("Bild gespeichert: " +\n         "hier");\n}\n', 1),
             "Hello %1", "program/Unit.cpp:5: German text outside Tr"),
            ("an action not marked", CODE.replace('QT_TRANSLATE_NOOP("ErrorReason", "gelesen")',
                                                  '"gelesen"'),
             "Hello %1", "program/Unit.cpp:4: the action of a file message must be marked"),
        ]
        for name, code, hello, fault in cases:
            with self.subTest(name):
                status, output = check(code, hello)
                self.assertEqual(status, 1, output)
                self.assertIn(fault, output)


if __name__ == "__main__":
    unittest.main()
