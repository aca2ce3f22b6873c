#!/usr/bin/env python3
"""Check the phrase tables and the country table in assets/StringData.

The table reader of the game splits every line at commas, keeps double quotes
as part of a cell, trims nothing and has no comment syntax, so a cell that
breaks one of the rules below shows up wrong on screen instead of failing to
load. This script is the gate that catches those cells before they ship.

Usage: tools/check_phrases.py [repository root]   (exit status 0 when clean)
"""

import re
import sys
from pathlib import Path

LANGUAGES = [
    "Korean", "English", "Japanese", "ChineseSimplified", "ChineseTraditional",
    "German", "Italian", "Spanish", "French", "Indonesian", "Portuguese",
    "Vietnamese", "Turkish", "Thai", "Russian", "Hindi",
]
PHRASE_HEADER = ["ID"] + LANGUAGES
COUNTRY_HEADER = ["ID", "Name", "Code"]

# Category name -> table file (the file name is the table id in decimal).
PHRASE_TABLES = {
    "EARLY_UI": "1908812550.csv",
    "UI": "1787357625.csv",
    "TIP": "1210375186.csv",
}
COUNTRY_TABLE = "110851459.csv"

# The phrase whose cell in each column is that language's own name.
LANGUAGE_NAME_ID = "SETTING_LANGUAGE"

ID_RE = re.compile(r"^[A-Z][A-Z0-9_]*$")
# Format items as the code fills them: {0}, {1}, {0:N0}, {0:00} ...
PLACEHOLDER_RE = re.compile(r"\{(\d+)(?::[^{}]*)?\}")
# The only escape the phrase store knows: backslash n becomes a line break.
BACKSLASH_RE = re.compile(r"\\(?!n)")


class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, message):
        self.errors.append(f"{where}: {message}")


def read_lines(path, report):
    """Returns the table's lines, or None when the file cannot be used at all."""
    where = str(path)
    if not path.is_file():
        report.error(where, "file is missing")
        return None
    raw = path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        report.error(where, "starts with a byte-order mark (write UTF-8 without BOM)")
        raw = raw[3:]
    if b"\r" in raw:
        report.error(where, "holds a carriage return (use LF line endings only)")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as exc:
        report.error(where, f"is not valid UTF-8 ({exc})")
        return None
    if not text.endswith("\n"):
        report.error(where, "does not end with a line feed")
    lines = text.replace("\r", "").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        report.error(where, "is empty (the header line is required)")
        return None
    return lines


def check_cell(where, text, report):
    if text == "":
        report.error(where, "empty cell")
        return
    if '"' in text:
        report.error(where, "ASCII double quote in a cell (the reader keeps it and it upsets comma splitting)")
    if text != text.strip():
        report.error(where, "leading or trailing white space (the reader keeps it)")
    if any(ord(c) < 0x20 or ord(c) == 0x7F for c in text):
        report.error(where, "control character in a cell (write a line break as \\n)")
    if BACKSLASH_RE.search(text):
        report.error(where, "backslash that is not part of \\n")
    stripped = PLACEHOLDER_RE.sub("", text)
    if "{" in stripped or "}" in stripped:
        report.error(where, "brace that is not part of a placeholder such as {0}")


def split_rows(path, lines, header, report):
    """Yields (line number, cells) for each data line after checking the header."""
    where = str(path)
    head = lines[0].split(",")
    if head != header:
        report.error(f"{where}:1", f"header is {lines[0]!r}, expected {','.join(header)!r}")
    for number, line in enumerate(lines[1:], start=2):
        at = f"{where}:{number}"
        if line.strip() == "":
            report.error(at, "blank line (tables hold no blank lines)")
            continue
        if line.startswith("#"):
            report.error(at, "comment line (the reader has no comments)")
            continue
        cells = line.split(",")
        if len(cells) != len(header):
            report.error(at, f"{len(cells)} cells, expected {len(header)} "
                             "(an ASCII comma inside a text splits the cell)")
            continue
        yield number, cells


def check_phrase_table(root, category, report):
    """Returns {id: (line number, cells)} of a phrase table."""
    path = root / "assets" / "StringData" / PHRASE_TABLES[category]
    lines = read_lines(path, report)
    rows = {}
    if lines is None:
        return rows
    for number, cells in split_rows(path, lines, PHRASE_HEADER, report):
        at = f"{path}:{number}"
        phrase_id = cells[0]
        if not ID_RE.match(phrase_id):
            report.error(at, f"phrase id {phrase_id!r} is not upper case letters, digits and underscores")
        if phrase_id in rows:
            report.error(at, f"duplicate phrase id {phrase_id} (first on line {rows[phrase_id][0]})")
            continue
        rows[phrase_id] = (number, cells)
        sets = {}
        for language, text in zip(LANGUAGES, cells[1:]):
            check_cell(f"{at} {phrase_id} {language}", text, report)
            sets[language] = sorted(set(PLACEHOLDER_RE.findall(text)), key=int)
        groups = {}
        for language in LANGUAGES:
            groups.setdefault(tuple(sets[language]), []).append(language)
        if len(groups) > 1:
            described = "; ".join(
                f"{' '.join('{' + n + '}' for n in key) or 'none'} in {' '.join(langs)}"
                for key, langs in groups.items())
            report.error(f"{at} {phrase_id}", f"placeholders differ between languages: {described}")
        if phrase_id == LANGUAGE_NAME_ID:
            names = cells[1:]
            seen = {}
            for language, name in zip(LANGUAGES, names):
                if name in seen:
                    report.error(f"{at} {phrase_id} {language}",
                                 f"same language name as {seen[name]}: each column names its own language")
                seen.setdefault(name, language)
    return rows


def check_country_table(root, report):
    path = root / "assets" / "StringData" / COUNTRY_TABLE
    lines = read_lines(path, report)
    if lines is None:
        return 0
    ids, codes, count = {}, {}, 0
    for number, cells in split_rows(path, lines, COUNTRY_HEADER, report):
        at = f"{path}:{number}"
        country_id, name, code = cells
        count += 1
        if not re.fullmatch(r"-?\d+", country_id):
            report.error(at, f"ID {country_id!r} is not a decimal integer")
        elif country_id in ids:
            report.error(at, f"duplicate ID {country_id} (first on line {ids[country_id]})")
        else:
            ids[country_id] = number
        check_cell(f"{at} Name", name, report)
        if not re.fullmatch(r"[a-z]{2}", code):
            report.error(at, f"Code {code!r} is not a two-letter lower-case country code")
        elif code in codes:
            report.error(at, f"duplicate Code {code} (first on line {codes[code]})")
        else:
            codes[code] = number
    if count == 0:
        report.error(str(path), "holds no country")
    return count


def read_id_list(root, report):
    """Returns [(category, id, arguments)] from tools/phrase_ids.txt."""
    path = root / "tools" / "phrase_ids.txt"
    entries = []
    if not path.is_file():
        report.error(str(path), "file is missing")
        return entries
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), start=1):
        if line == "" or line.startswith("#"):
            continue
        fields = line.split("\t")
        at = f"{path}:{number}"
        if len(fields) != 4 or not all(fields):
            report.error(at, "expected four tab-separated fields: category, id, arguments, description")
            continue
        category, phrase_id, arguments = fields[0], fields[1], fields[2]
        if category not in PHRASE_TABLES:
            report.error(at, f"unknown category {category!r}")
            continue
        args = [] if arguments == "-" else arguments.split(" ")
        if not all(re.fullmatch(r"\{\d+\}", a) for a in args):
            report.error(at, f"arguments {arguments!r} should be - or placeholders like {{0}} {{1}}")
            continue
        entries.append((category, phrase_id, [a[1:-1] for a in args], at))
    return entries


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent
    report = Report()

    tables = {category: check_phrase_table(root, category, report) for category in PHRASE_TABLES}
    countries = check_country_table(root, report)

    if not tables["TIP"]:
        report.error(PHRASE_TABLES["TIP"], "holds no tip; the loading screen needs at least one")
    if LANGUAGE_NAME_ID not in tables["UI"]:
        report.error(PHRASE_TABLES["UI"], f"has no {LANGUAGE_NAME_ID} row (the language names)")

    listed = set()
    for category, phrase_id, args, at in read_id_list(root, report):
        if (category, phrase_id) in listed:
            report.error(at, f"{category} {phrase_id} is listed twice")
        listed.add((category, phrase_id))
        row = tables[category].get(phrase_id)
        if row is None:
            report.error(at, f"{category} {phrase_id} is not in {PHRASE_TABLES[category]}")
            continue
        english = row[1][1 + LANGUAGES.index("English")]
        found = sorted(set(PLACEHOLDER_RE.findall(english)), key=int)
        if found != sorted(args, key=int):
            report.error(at, f"{phrase_id}: the list says arguments {args}, the table has {found}")
    for category, rows in tables.items():
        for phrase_id, (number, _) in rows.items():
            if (category, phrase_id) not in listed:
                report.error(f"{PHRASE_TABLES[category]}:{number}",
                             f"{phrase_id} is not in tools/phrase_ids.txt (no screen reads it)")

    if report.errors:
        for line in report.errors:
            print(line)
        print(f"check_phrases: {len(report.errors)} problem(s)")
        return 1
    counts = ", ".join(f"{category} {len(rows)}" for category, rows in tables.items())
    print(f"check_phrases: OK ({counts} phrases in {len(LANGUAGES)} languages; {countries} countries)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
