#!/usr/bin/env python3
"""Writes game/scenes/level1.json .. level5.json from the level files here.

Run after changing a level file; the generated scenes are committed, so
building and playing the game needs no Python:

    python3 tools/levels/build.py [level1 ...]
"""

import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def main(names):
    for name in names or [f"level{n}" for n in range(1, 6)]:
        module = importlib.import_module(name)
        path = module.L.write(name + ".py")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main(sys.argv[1:])
