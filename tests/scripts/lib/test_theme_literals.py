#!/usr/bin/env python3
"""The theme-literal check: what it counts on a line, and its verdict over a tree with allowances."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "scripts/lib"))
import theme_literals  # noqa: E402


class LiteralsOnALine(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("width: 24", ["24"]),
            ("anchors.margins: -5", ["5"]),
            ("Layout.topMargin: shown ? 20 : 24", ["20", "24"]),
            ("readonly property int padding: 18", ["18"]),
            ("duration: 180", ["180"]),
            ("opacity: enabled ? 1 : 0.38", ["0.38"]),
            ('color: "#102638"', ['"#102638"']),
            ("border.color: Qt.rgba(1, 1, 1, 0.5)", ["Qt.rgba("]),
            ('GradientStop { position: 0.5; color: "#102638" }', ['"#102638"']),
            ("width: 0", []),
            ("opacity: 1", []),
            ("radius: height / 2", []),
            ("implicitWidth: label.implicitWidth + 2 * Units.spacingLarge", []),
            ("width: parent.width * 0.8", []),
            ("spacing: Units.spacingSmall", []),
            ("model: 12", []),
            ('text: "24 px"', []),
            ("width: 24 // theme: the logo's own size", []),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(theme_literals.literals_in("    " + line, ""), expected)

    def test_a_reason_comment_line_covers_the_line_below_and_a_trailing_one_only_its_own(self):
        self.assertEqual(theme_literals.literals_in("x: 12", "    // theme: a glow placed off the page"), [])
        self.assertEqual(theme_literals.literals_in("x: 12", "y: 3 // theme: a glow placed off the page"), ["12"])
        self.assertEqual(theme_literals.literals_in("x: 12", "    // placed off the page"), ["12"])


class VerdictOverATree(unittest.TestCase):
    def run_check(self, files, allowed=None):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                (pathlib.Path(root) / path).parent.mkdir(parents=True, exist_ok=True)
                (pathlib.Path(root) / path).write_text(text)
            if allowed is not None:
                (pathlib.Path(root) / "scripts/lib").mkdir(parents=True)
                (pathlib.Path(root) / theme_literals.ALLOWED).write_text(allowed)
            output = io.StringIO()
            with contextlib.redirect_stdout(output):
                return theme_literals.main([root]), output.getvalue()

    def test_fails_on_a_file_over_its_allowance_and_names_the_line(self):
        files = {"src/a/Card.qml": "Item {\n    width: 156\n    height: 166\n}\n"}
        self.assertEqual(self.run_check(files, "src/a/Card.qml 2 the card's size\n")[0], 0)
        status, output = self.run_check(files, "src/a/Card.qml 1 the card's size\n")
        self.assertEqual(status, 1)
        self.assertIn("src/a/Card.qml:3: 166", output)
        self.assertEqual(self.run_check(files)[0], 1)

    def test_the_theme_module_defines_values_and_is_not_read(self):
        files = {"src/core/theme/Units.qml": "QtObject {\n    readonly property int spacingSmall: 8\n}\n"}
        self.assertEqual(self.run_check(files), (0, "theme literals: 0\n"))

    def test_an_allowance_without_a_reason_is_an_error(self):
        with self.assertRaises(SystemExit) as raised:
            self.run_check({"src/A.qml": "Item {}\n"}, "src/A.qml 2\n")
        self.assertIn("expected '<path> <count> <reason>'", str(raised.exception.code))


if __name__ == "__main__":
    unittest.main()
