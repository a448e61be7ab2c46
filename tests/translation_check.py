#!/usr/bin/python3
"""The translations are complete: every text of the code has its translation in each catalogue,
and no catalogue holds a text the code no longer has.

lupdate gathers the texts of the code into a copy of each catalogue, as the update_translations
target would; the copy must then hold no unfinished, vanished or obsolete entry, no empty
translation, and every translation the same placeholders (%1 ... %9) as its German text. A Tr
call whose context is not a string literal is refused as well, since lupdate would not see it.

usage: translation_check.py LUPDATE ROOT TS[,TS...] DIR[,DIR...] OPTION,OPTION,...
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%[1-9]")
# Tr( not followed by a string literal; and a file message's action given as a bare literal
# (it must be marked with QT_TRANSLATE_NOOP("ErrorReason", ...) for the tools to see it).
TR_CALL = re.compile(r"\bTr\s*\((?!\s*\")")
DEFINITION = re.compile(r"std::string\s+Tr\s*\(")
ACTION_CALL = re.compile(r"\b(?:FileMessage|Fail)\s*\(([^;{]*)")
TOKENS = re.compile(r'"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*.*?\*/', re.S)
# A string literal (adjacent literals joined) that reads as German text, and what may stand
# before it: the text of Tr or QT_TRANSLATE_NOOP, or their context.
LITERALS = re.compile(r'"(?:\\.|[^"\\\n])*"(?:\s*"(?:\\.|[^"\\\n])*")*')
GERMAN = re.compile(r"[äöüÄÖÜß„“–]|\b(?:der|die|das|nicht|und|ist|kein|keine|Datei|Fehler|werden|wird|"
                    r"Bild|Speicher|Ordner|fehlt)\b")
MARKED = re.compile(r"(?:\bTr|\bQT_TRANSLATE_NOOP)\s*\(\s*(?:\"[^\"]*\"\s*,\s*)?$")


def without_comments(text):
    """The code with its comments blanked out (line breaks kept), string literals kept."""
    def blank(match):
        token = match.group(0)
        return token if token.startswith('"') else re.sub(r"[^\n]", " ", token)
    return TOKENS.sub(blank, text)


def faults_in_catalogue(path):
    faults = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{path.name}: [{name}] {source[:70]!r}"
            kind = translation.get("type") if translation is not None else "missing"
            text = "".join(translation.itertext()) if translation is not None else ""
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                faults.append(f"{where}: {kind}"
                              + (" (no longer in the code)" if kind in ("vanished", "obsolete") else ""))
            elif not text:
                faults.append(f"{where}: empty translation")
            elif set(PLACEHOLDER.findall(source)) != set(PLACEHOLDER.findall(text)):
                faults.append(f"{where}: placeholders {sorted(set(PLACEHOLDER.findall(source)))}, "
                              f"translated {sorted(set(PLACEHOLDER.findall(text)))}")
    return faults


def faults_in_calls(root, dirs):
    faults = []
    for folder in dirs:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            code = without_comments(path.read_text(encoding="utf-8"))
            where = lambda match: f"{path.relative_to(root)}:{code.count(chr(10), 0, match.start()) + 1}"
            for match in TR_CALL.finditer(code):
                line_start = code.rfind("\n", 0, match.start()) + 1
                if DEFINITION.search(code[line_start:match.end()]):
                    continue
                faults.append(f"{where(match)}: Tr needs a string literal as its context, or "
                              f"lupdate misses the text")
            for match in LITERALS.finditer(code):
                if GERMAN.search(match.group(0)) and not MARKED.search(code[max(0, match.start() - 200):match.start()]):
                    faults.append(f"{where(match)}: German text outside Tr, which no translation "
                                  f"reaches: {match.group(0)[:60]}")
            for match in ACTION_CALL.finditer(code):
                arguments = re.sub(r"QT_TRANSLATE_NOOP\s*\([^)]*\)", "", match.group(1))
                if '"' in arguments and "std::string" not in code[match.start() - 40:match.start()]:
                    faults.append(f"{where(match)}: the action of a file message must be marked "
                                  f"QT_TRANSLATE_NOOP(\"ErrorReason\", ...)")
    return faults


def main():
    lupdate, root, ts_files, dirs, options = sys.argv[1:6]
    root = pathlib.Path(root)
    dirs = dirs.split(",")
    faults = faults_in_calls(root, dirs)
    with tempfile.TemporaryDirectory() as temp:
        for ts in ts_files.split(","):
            copy = pathlib.Path(temp) / pathlib.Path(ts).name
            shutil.copyfile(ts, copy)
            subprocess.run([lupdate, *options.split(","), *dirs, "-ts", str(copy)],
                           cwd=root, check=True, stdout=subprocess.DEVNULL)
            faults += faults_in_catalogue(copy)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s); cmake --build <build dir> --target update_translations "
              f"takes the code's texts into the catalogues, then translate the unfinished ones.")
        return 1
    print("every text has its translation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
