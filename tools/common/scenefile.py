"""Writes the generated scene and template files, for every generator.

The text is JSON with comments, indented one space a level, laid out for a
person reading it:

- an array of plain values (numbers, flags, short strings) that fits on one
  line is written on one line: positions, sizes, colours, lists of names.
  Tile rows ("rows") always keep one row per line, so the map stays a picture;
- an object the generator noted with note() gets a comment naming the line
  of the generator's source that made it, on the line before it:

      // from tools/levels/level1.py:88

  Whatever follows belongs to the nearest such comment above it: when an
  object made elsewhere ends inside its parent, the parent's comment is
  repeated before the parent's next key. `traptrail --check` reads these
  comments to name the source line in its errors about the object.

A note keeps the call stack of the moment the object was made; the writer
names the innermost frame that lies in one of the files it is told are the
source (a level's own file, say), so objects made by shared helpers name
the line that called the helper.
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WIDTH = 100        # longest line an array is drawn on one line within
SHORT_TEXT = 40    # longer strings (texts on screen, tile rows) make an array one per line
MULTILINE_KEYS = {"rows"}

# id(object) -> (object, frames); the object is kept so its id stays its own.
_notes = {}


def stack(skip=0):
    """(file, line) of each frame from the caller's outward, `skip` more frames left out."""
    f = sys._getframe(skip + 1)
    frames = []
    while f is not None:
        frames.append((os.path.abspath(f.f_code.co_filename), f.f_lineno))
        f = f.f_back
    return tuple(frames)


def note(obj, skip=0, frames=None):
    """Records where `obj` is being made: the stack at the caller, `skip`
    frames further out (a helper passes 1 to name its own caller), or
    `frames` taken earlier. Returns `obj`."""
    _notes[id(obj)] = (obj, frames if frames is not None else stack(skip + 1))
    return obj


def noted(obj):
    """The frames recorded for `obj`, or None."""
    entry = _notes.get(id(obj))
    return entry[1] if entry and entry[0] is obj else None


def same_note(source, copy):
    """Gives a copy of a noted object its original's note."""
    frames = noted(source)
    if frames is not None:
        note(copy, frames=frames)
    return copy


def place(frames, sources):
    """'path:line' (from the repository's root) of the innermost frame in one of
    `sources` (paths), or None when no frame lies in them."""
    sources = {os.path.abspath(s) for s in sources}
    for file, line in frames:
        if file in sources:
            return f"{os.path.relpath(file, ROOT)}:{line}"
    return None


class _Writer:
    def __init__(self, sources):
        self.sources = sources
        self.lines = []
        self.current = None   # the origin of the last comment written

    def origin(self, value, inherited):
        if isinstance(value, dict):
            frames = noted(value)
            if frames is not None:
                return place(frames, self.sources) or inherited
        return inherited

    def comment(self, pad, origin):
        if origin is not None and origin != self.current:
            self.lines.append(f"{pad}// from {origin}")
            self.current = origin

    def value(self, v, level, lead, tail, origin, key=None):
        pad = " " * level
        own = self.origin(v, origin)
        self.comment(pad, own)
        if isinstance(v, dict):
            if not v:
                self.lines.append(f"{pad}{lead}{{}}{tail}")
                return
            self.lines.append(f"{pad}{lead}{{")
            items = list(v.items())
            for i, (k, item) in enumerate(items):
                self.value(item, level + 1, scalar(k) + ": ", "," if i + 1 < len(items) else "", own, k)
            self.lines.append(f"{pad}}}{tail}")
        elif isinstance(v, (list, tuple)):
            if not v:
                self.lines.append(f"{pad}{lead}[]{tail}")
                return
            if key not in MULTILINE_KEYS and all(plain(e) for e in v):
                line = f"{pad}{lead}[{', '.join(scalar(e) for e in v)}]{tail}"
                if len(line) <= WIDTH:
                    self.lines.append(line)
                    return
            self.lines.append(f"{pad}{lead}[")
            for i, item in enumerate(v):
                self.value(item, level + 1, "", "," if i + 1 < len(v) else "", own)
            self.lines.append(f"{pad}]{tail}")
        else:
            self.lines.append(f"{pad}{lead}{scalar(v)}{tail}")


def scalar(v):
    return json.dumps(v, ensure_ascii=False)


def plain(v):
    if isinstance(v, str):
        return len(v) <= SHORT_TEXT
    return v is None or isinstance(v, (bool, int, float))


def text(data, header=(), sources=(), origin=None):
    """The file's text: `header` lines as comments, then `data`. Frames are
    named by the innermost one in `sources` (paths); `origin` ('path:line')
    stands for whatever has no note of its own."""
    w = _Writer(sources)
    w.lines = [f"// {line}" if line else "//" for line in header]
    w.value(data, 0, "", "", origin)
    return "\n".join(w.lines) + "\n"


def write(path, data, header=(), sources=(), origin=None):
    """Writes text(...) to `path`; returns the path."""
    body = text(data, header, sources, origin)
    with open(path, "w", encoding="utf-8") as f:
        f.write(body)
    return path


def caller(skip=0, sources=()):
    """'path:line' of the innermost frame of the caller's stack that lies in
    `sources`: the origin of a file's objects that carry no note."""
    return place(stack(skip + 1), sources)
