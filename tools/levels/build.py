#!/usr/bin/env python3
"""Writes game/scenes/levelN.json for every levelN.py file here.

Run after changing a level file; the generated scenes are committed, so
building and playing the game needs no Python:

    python3 tools/levels/build.py [level1 ...]
"""

import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def every_level():
    here = os.path.dirname(os.path.abspath(__file__))
    numbers = sorted(int(f[5:-3]) for f in os.listdir(here)
                     if f.startswith("level") and f.endswith(".py") and f[5:-3].isdigit())
    return [f"level{n}" for n in numbers]


def main(names):
    for name in names or every_level():
        module = importlib.import_module(name)
        path = module.L.write(name + ".py")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main(sys.argv[1:])
