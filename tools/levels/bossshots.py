#!/usr/bin/env python3
"""Renders the pictures of docs/boss.md with the game binary, headless, from
the boss stages' recorded replays:

    python3 tools/levels/bossshots.py BUILD_DIR/traptrail [NAME ...]
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))

from screenshots import replay as replay_lines, shoot  # noqa: E402

OUT = os.path.join(ROOT, "docs", "boss")

# name, scene, replay (None: no input), frame, stored language
SHOTS = [
    ("rain", "ComeBoss", None, 300, 0),
    ("doors", "ComeBoss", "ComeBoss-goal.txt", 862, 0),
    ("vulnerable", "Boss", "Boss-goal.txt", 320, 0),
    ("wave", "Boss", "Boss-goal.txt", 3130, 0),
    ("exit", "Boss", "Boss-goal.txt", 4390, 0),
    ("rain-night", "2ComeBoss", None, 200, 0),
    ("fight-night", "2Boss", "2Boss-goal.txt", 2650, 0),
    ("endgame-en", "EndGame", None, 60, 0),
    ("endgame-ko", "EndGame", None, 60, 1),
]


if __name__ == "__main__":
    shoot([(name, scene, {"yourlife": 5, "language": language}, replay_lines(replay, 0) if replay else [], frame)
           for name, scene, replay, frame, language in SHOTS], OUT, sys.argv[1:])
