#!/usr/bin/python3
"""Writes the program's catalogues of texts as C++ source, from the translation files.

Each translations/orbiskop_<language>.ts holds, per context (the unit's name) and German source
text, the text in that language. The output defines Catalogue::All: one catalogue per file,
its entries sorted by context, then source text, byte by byte, as Language looks them up. An
entry without a translation, or one the code no longer has (vanished, obsolete), is left out:
its German text stands.

usage: catalogue.py OUTPUT.cpp FILE.ts...
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree


def literal(text):
    """A C++ string literal of text's UTF-8 bytes, readable where they are ASCII."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 0x20 <= byte < 0x7F and char != "?":
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def entries(ts_path):
    root = ElementTree.parse(ts_path).getroot()
    found = {}
    for context in root.iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or message.get("numerus") == "yes":
                continue
            if translation.get("type") in ("vanished", "obsolete"):
                continue
            text = translation.text or ""
            if text:
                found[(name, message.findtext("source", ""))] = text
    return sorted(found.items(), key=lambda item: (item[0][0].encode(), item[0][1].encode()))


def main():
    output, ts_files = pathlib.Path(sys.argv[1]), sys.argv[2:]
    lines = ["// Made by translations/catalogue.py from " +
             ", ".join(pathlib.Path(ts).name for ts in ts_files) + "; not to be edited.",
             '#include "platform/Catalogue.h"', "", "namespace Catalogue {", "namespace {", ""]
    catalogues = []
    for ts in ts_files:
        language = re.fullmatch(r"orbiskop_([a-z]+)\.ts", pathlib.Path(ts).name).group(1)
        table = f"Entries_{language}"
        lines.append(f"constexpr TEntry {table}[] = {{")
        for (context, source), text in entries(ts):
            lines.append(f"    {{{literal(context)}, {literal(source)}, {literal(text)}}},")
        lines.append("};")
        lines.append("")
        catalogues.append(f'    {{"{language}", {table}, sizeof({table}) / sizeof({table}[0])}},')
    lines += ["constexpr TCatalogue Built[] = {", *catalogues, "};", "", "} // namespace", "",
              "const std::span<const TCatalogue> All = Built;", "", "} // namespace Catalogue"]
    text = "\n".join(lines) + "\n"
    if not output.exists() or output.read_text() != text:
        output.write_text(text)


if __name__ == "__main__":
    main()
