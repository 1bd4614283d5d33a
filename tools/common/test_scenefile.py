"""The scene writer: its text reads back as the same data, and the note in
effect on every line is the one of the object that line belongs to.

    python3 -m unittest discover -s tools/common
"""

import json
import os
import unittest

import scenefile

HERE = os.path.abspath(__file__)

# A builder helper in a file of its own: what it makes is named by its caller.
_helper = {}
exec(compile("import scenefile\ndef make(name):\n    return scenefile.note({'name': name})\n",
             os.path.join(os.path.dirname(HERE), "helper_elsewhere.py"), "exec"), _helper)


def strip_comments(text):
    return "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("//"))


def note_at(lines, index):
    """The note in effect on line `index`, as the checker finds it."""
    for line in reversed(lines[:index + 1]):
        if line.lstrip().startswith("// from "):
            return line.lstrip()[len("// from "):]
    return None


def line_of(lines, needle):
    return next(i for i, line in enumerate(lines) if needle in line)


class Layout(unittest.TestCase):
    def test_reads_back_as_the_same_data(self):
        data = {"a": [1, 2.5, -0.125, True, None], "é": "ü", "rows": ["##", "..#"], "e": [], "o": {},
                "nested": [[1, 2], [3, 4]], "texts": ["x" * 60], "long": list(range(60))}
        self.assertEqual(json.loads(strip_comments(scenefile.text(data))), data)

    def test_short_plain_arrays_take_one_line(self):
        text = scenefile.text({"position": [0, 15], "colour": [150, 210, 245, 230], "names": ["a", "b"],
                               "rows": ["ab", "cd"], "texts": ["x" * 60], "long": list(range(60)),
                               "points": [[1, 2], [3, 4]]})
        lines = [line.strip() for line in text.splitlines()]
        for one in ('"position": [0, 15],', '"colour": [150, 210, 245, 230],', '"names": ["a", "b"],', '[1, 2],'):
            self.assertIn(one, lines)
        for kept in ('"rows": [', '"texts": [', '"long": [', '"points": ['):
            self.assertIn(kept, lines)
        self.assertIn('"ab",', lines)
        self.assertTrue(all(len(line) <= scenefile.WIDTH for line in text.splitlines()))


class Notes(unittest.TestCase):
    def test_each_line_is_under_the_note_of_its_own_object(self):
        child = scenefile.note({"name": "child", "size": [1, 2]})
        parent = scenefile.note({"name": "parent", "children": [child], "after": 1})
        loose = {"name": "loose"}
        made = _helper["make"]("helped")
        text = scenefile.text({"objects": [parent, loose, made]}, ["Generated here."], sources=[HERE],
                              origin="level.py:1")
        lines = text.splitlines()
        here = os.path.relpath(HERE, scenefile.ROOT)
        child_at = note_at(lines, line_of(lines, '"child"'))
        parent_at = note_at(lines, line_of(lines, '"parent"'))
        self.assertNotEqual(child_at, parent_at)
        self.assertTrue(child_at.startswith(here + ":") and parent_at.startswith(here + ":"))
        # The parent's keys after its child are the parent's again.
        self.assertEqual(note_at(lines, line_of(lines, '"after"')), parent_at)
        # Unnoted objects fall back on the file's origin, not on a neighbour.
        self.assertEqual(note_at(lines, line_of(lines, '"loose"')), "level.py:1")
        self.assertEqual(note_at(lines, line_of(lines, '"objects"')), "level.py:1")
        # A helper outside the sources is passed over for the line calling it.
        self.assertEqual(note_at(lines, line_of(lines, '"helped"')), f"{here}:{self.helper_line}")

    helper_line = 0

    def setUp(self):
        with open(HERE, encoding="utf-8") as f:
            Notes.helper_line = next(n for n, line in enumerate(f, 1) if '_helper["make"]("helped")' in line)

    def test_copies_keep_their_originals_note(self):
        original = scenefile.note({"name": "a"})
        copy = scenefile.same_note(original, dict(original))
        self.assertEqual(scenefile.noted(copy), scenefile.noted(original))
        self.assertIsNone(scenefile.noted(dict(original)))


if __name__ == "__main__":
    unittest.main()
