#!/usr/bin/env python3
"""Renders the screenshots of docs/scenes.md with the game binary, headless:

    python3 tools/scenes/screenshots.py BUILD_DIR/traptrail

Each shot starts from stored settings written here, plays a few taps (and,
for the completion panel and the interstitial, a level's recorded goal
replay) and saves one frame to docs/screenshots/NAME.png.
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
sys.path.insert(0, os.path.join(HERE, "..", "common"))

from storefile import store_file  # noqa: E402

CLOCK = 638396640000000000  # 1 January 2024, 00:00

PROGRESS = {"yourlife": 3, "countdownTime": 1834.5, "lv1": 3, "lv2": 3, "lv3": 2, "lv4": 1,
            "level2": 2, "level3": 2, "level4": 2, "level5": 2}
ALL_STARS = dict({f"lv{n}": 3 for n in range(1, 11)}, **{f"level{n}": 2 for n in range(2, 11)}, yourlife=5)


def replay(name, shift):
    """A recorded replay of tests/replays with every frame moved by `shift`."""
    lines = []
    with open(os.path.join(ROOT, "tests", "replays", name)) as f:
        for line in f:
            m = re.match(r"\s*(\d+)(?:-(\d+))?\s+(.*)", line)
            if not m:
                continue
            a = int(m.group(1)) + shift
            lines.append(f"{a}-{int(m.group(2)) + shift} {m.group(3)}" if m.group(2) else f"{a} {m.group(3)}")
    return lines


# name, first scene, stored values, input lines, frame (None: just after the level's goal)
SHOTS = [
    ("menu-en", "Menu", {}, [], 600),
    ("menu-ko", "Menu", {"language": 1}, [], 600),
    ("levelselect-progress", "LevelSelect", PROGRESS, [], 60),
    ("levelselect-chapter2-ko", "LevelSelect",
     {"language": 1, "lvselect": 2, "yourlife": 4, "2-lv1": 3, "2-lv2": 1, "2-level2": 2, "2-level3": 2}, [], 60),
    ("levelselect-boss-ready", "LevelSelect", ALL_STARS, [], 60),
    # By keyboard: the first arrow lights level 1, the next one level 2.
    ("levelselect-keyboard", "LevelSelect", PROGRESS, ["10 key Right", "14 key Right"], 30),
    # Met with no lives left, the panel opens by itself.
    ("levelselect-warning", "LevelSelect", {"yourlife": 0, "countdownTime": 1834.5}, [], 50),
    ("levelselect-warning-ko", "LevelSelect", {"yourlife": 0, "countdownTime": 1834.5, "language": 1}, [], 50),
    ("rewarded-overlay", "LevelSelect", {"yourlife": 0}, ["60 tap btnRewardedAd"], 200),
    ("rewarded-overlay-ko", "LevelSelect", {"yourlife": 0, "language": 1}, ["60 tap btnRewardedAd"], 200),
    ("level-hud", "level1", {"yourlife": 5}, [], 90),
    ("level-pause-ko", "level1", {"yourlife": 5, "language": 1}, ["60 tap btnPause"], 70),
    ("level-help-ko", "level1", {"yourlife": 5, "language": 1}, ["60 tap btnHelp"], 70),
    ("level-complete", "level1", {"yourlife": 5}, replay("level1-goal.txt", 0), None),
    ("interstitial-overlay", "level2", {"yourlife": 5}, replay("level2-goal.txt", 0), None),
    ("about", "AboutUs", {}, ["40 tap btnCommunity"], 60),
    ("endgame-ko", "EndGame", {"language": 1}, [], 60),
    # Rebinding jump: Right is refused, being the run-right key.
    ("settings-en", "Settings", {}, ["20 tap btnKeyJump", "30 key Right"], 40),
    # From the controller: up to the pause row, its controller cell, and A is
    # refused there, being the jump button.
    ("settings-pad", "Settings", {}, ["10 pad DpadUp", "12 pad DpadUp", "14 pad StickUp", "16 pad DpadRight",
                                      "18 pad A", "24 pad A"], 40),
    ("settings-ko", "Settings", {"language": 1}, ["20 key Down", "25 key Down", "30 tap btnMusicDown"], 40),
    ("level-settings", "level1", {"yourlife": 5}, ["60 tap btnPause", "70 tap btnSettings"], 80),
]


def goal_frame(binary, scene, values, inputs, work):
    """The frame at which the level's goal is reached in a replay."""
    trace = run(binary, scene, values, inputs, work, ["--frames", "6000", "--trace"])
    for line in trace.splitlines():
        if re.match(r"\d+ store pause = int 1$", line):
            return int(line.split()[0])
    raise SystemExit(f"{scene}: the replay never reached the goal")


def run(binary, scene, values, inputs, work, extra):
    data = tempfile.mkdtemp(dir=work)
    with open(os.path.join(data, "store.dat"), "w") as f:
        f.write(store_file(values))
    script = os.path.join(data, "inputs.txt")
    with open(script, "w") as f:
        f.write("\n".join(inputs) + "\n")
    cmd = [binary, "--headless", "--scene", scene, "--data-dir", data, "--inputs", script, "--seed", "1",
           "--clock", str(CLOCK)] + extra
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def shoot(shots, out, argv):
    """Saves out/NAME.png for each (name, scene, stored values, inputs,
    frame) of `shots`, or of those named after the binary in `argv`."""
    binary = os.path.abspath(argv[0])
    only = set(argv[1:])
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, scene, values, inputs, frame in shots:
            if only and name not in only:
                continue
            if frame is None:  # the panel, and at level 2 the advert over it, are on screen
                frame = goal_frame(binary, scene, values, inputs, work) + 5
            run(binary, scene, values, inputs, work,
                ["--screenshot", os.path.join(out, name + ".png"), "--at-frame", str(frame)])
            print(name)


if __name__ == "__main__":
    shoot(SHOTS, OUT, sys.argv[1:])
