#!/usr/bin/env python3
"""Writes game/scenes/levelN.json from every levelN.py here.

Run after changing a level file; the generated scenes are committed, so
building and playing the game needs no Python:

    python3 tools/levels/build.py [level1 ...]
"""

import importlib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def main(names):
    here = os.path.dirname(os.path.abspath(__file__))
    found = sorted((f[:-3] for f in os.listdir(here) if re.fullmatch(r"level\d+\.py", f)),
                   key=lambda n: int(n[len("level"):]))
    for name in names or found:
        module = importlib.import_module(name)
        path = module.L.write(name + ".py")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main(sys.argv[1:])
