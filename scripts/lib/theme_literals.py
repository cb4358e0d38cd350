#!/usr/bin/env python3
"""Lists the literal sizes, spacings, radii, durations and colours in QML that should come from the theme.

A literal counts when it is a number other than 0 and 1 given to a size-like property (x, y, widths, heights,
sizes, spacings, margins, paddings, radii, offsets, durations, opacity, scale) other than a factor or a
divisor (2 * padding, width / 2 are proportions), or a colour written as "#..." or Qt.rgba(...) anywhere.
The theme's own files (src/core/theme) define the values and are not read. A line keeps its literals when it
says why in a trailing "// theme: <reason>" comment, or a comment line of that form stands just above it; a file may keep as many as
scripts/lib/theme_literals_allowed.txt grants it, one "<path> <count> <reason>" a line.

Usage: theme_literals.py [--all] [root]   (root defaults to the repository)
Prints each file that holds more literals than it is allowed, with those literals (--all: every file and
every literal), and the total; exits 1 when a file holds more than it is allowed.
"""
import pathlib
import re
import sys

SIZE_PROPERTY = re.compile(
    r"(?:^|\.)(?:x|y|z|scale|opacity|interval|\w*(?:Width|Height|Size|Spacing|Margins?|Padding|Radius|RadiusX|"
    r"RadiusY|Offset|Duration)|width|height|spacing|margins|padding|radius|duration|(?:left|right|top|bottom)"
    r"Margin)$"
)
ASSIGNMENT = re.compile(r"^\s*(?:readonly\s+)?(?:property\s+\w+\s+)?([A-Za-z_][\w.]*)\s*:\s*(.*)$")
NUMBER = re.compile(r"(?<![\w.*/])(?<![*/] )(\d+\.\d*|\.\d+|\d+)(?![\w.])(?! ?[*/])")
COLOUR = re.compile(r"\"#[0-9A-Fa-f]{3,8}\"|Qt\.rgba\s*\(")
STRING = re.compile(r"\"(?:[^\"\\]|\\.)*\"|'(?:[^'\\]|\\.)*'")
COMMENT = re.compile(r"\s//.*$")
REASON = re.compile(r"//\s*theme:\s*\S")
THEME_DIR = "src/core/theme/"
ALLOWED = "scripts/lib/theme_literals_allowed.txt"


def allowances(root):
    allowed = {}
    for number, line in enumerate((root / ALLOWED).read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split(None, 2)
        if len(fields) < 3 or not fields[1].isdigit():
            sys.exit(f"{ALLOWED}:{number}: expected '<path> <count> <reason>'")
        allowed[fields[0]] = int(fields[1])
    return allowed


def literals_in(line, previous):
    if REASON.search(line) or (previous.lstrip().startswith("//") and REASON.search(previous)):
        return []
    code = COMMENT.sub("", line)
    found = [match.group(0) for match in COLOUR.finditer(code)]
    assignment = ASSIGNMENT.match(code)
    if assignment and SIZE_PROPERTY.search(assignment.group(1)):
        value = re.sub(r"Qt\.rgba\s*\([^)]*\)", "", STRING.sub('""', assignment.group(2)))
        found += [n for n in NUMBER.findall(value) if float(n) not in (0.0, 1.0)]
    return found


def main(argv):
    show_all = "--all" in argv
    args = [a for a in argv if a != "--all"]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parents[2])
    allowed = allowances(root) if (root / ALLOWED).exists() else {}
    total = 0
    over = False
    for path in sorted((root / "src").rglob("*.qml")):
        relative = path.relative_to(root).as_posix()
        if relative.startswith(THEME_DIR):
            continue
        hits = []
        lines = path.read_text().splitlines()
        for number, line in enumerate(lines, 1):
            found = literals_in(line, lines[number - 2] if number > 1 else "")
            if found:
                hits.append((number, len(found), f"{', '.join(found)}: {line.strip()}"))
        count = sum(n for _, n, _ in hits)
        total += count
        too_many = count > allowed.get(relative, 0)
        over = over or too_many
        if hits and (too_many or show_all):
            print(f"{relative}: {count} literals, {allowed.get(relative, 0)} allowed")
            for number, _, text in hits:
                print(f"  {relative}:{number}: {text}")
        elif count < allowed.get(relative, 0):
            print(f"{relative}: {count} literals, {allowed[relative]} allowed: lower its count in {ALLOWED}")
    print(f"theme literals: {total}")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
