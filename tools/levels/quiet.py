"""Finds the quiet stretches of a run: spans longer than a limit in which the
character neither jumps nor meets anything (a coin, a trap going off, a
hazard, a blast). Reads traces written with --trace --watch MC, or plays the
goal replays itself.

    python3 tools/levels/quiet.py [--gap S] TRACE...
    python3 tools/levels/quiet.py [--gap S] --run BINARY [SCRIPT...]

With --run, every tests/replays/*-goal.txt (or the SCRIPTs named) is played
from a store of 5 lives, as the replay tests do, until the goal. Each quiet
stretch is printed with its frames, its length and where the character was,
so it can be found in the level source. Exit status 1 when any is found.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from route import play  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REPLAYS = os.path.join(ROOT, "tests", "replays")
FPS = 60

LINE = re.compile(r"^(\d+) (\w+) (.*)$")
WATCH = re.compile(r"^MC pos (\S+) (\S+) vel (\S+) (\S+)")
# Removals that are scenery going by or the fading half of a pickup, not
# something that happened to the character.
SCENERY = re.compile(r"^(Cloud\d*|Bird\d*|CoinSparkle|Dust)$")
# Sounds that accompany everything and mark nothing.
BACKGROUND = re.compile(r"^(music|win|click)\b")


def events(trace):
    """(frames of things to react to, watch samples (frame, x, y), goal frame or None)."""
    marks, watch, goal = [], [], None
    for line in trace.splitlines():
        m = LINE.match(line)
        if not m:
            continue
        frame, kind, rest = int(m[1]), m[2], m[3]
        if kind == "watch":
            w = WATCH.match(rest)
            if w:
                watch.append((frame, float(w[1]), float(w[2])))
        elif kind == "sound":
            clip = rest.split(" ")[0]
            if clip == "win":
                goal = frame if goal is None else goal
            if not BACKGROUND.match(clip):
                marks.append((frame, clip))
        elif kind == "remove":
            if not SCENERY.match(rest.strip()):
                marks.append((frame, "gone " + rest.strip()))
        elif kind == "scene" and marks:
            break  # a death or the next scene: the run ends here
    return marks, watch, goal


def where(watch, a, b):
    xs = [x for f, x, _ in watch if a <= f <= b]
    return f"x {min(xs):.1f}..{max(xs):.1f}" if xs else "x ?"


def quiet(trace, gap):
    """[(from, to, seconds, where, what came before, what ended it)]."""
    marks, watch, goal = events(trace)
    end = goal if goal is not None else (watch[-1][0] if watch else 0)
    points = [(0, "start")] + [m for m in marks if m[0] <= end] + [(end, "goal" if goal is not None else "end")]
    out = []
    for (a, before), (b, after) in zip(points, points[1:]):
        if (b - a) / FPS > gap:
            out.append((a, b, (b - a) / FPS, where(watch, a, b), before, after))
    return out


def scene_of(script):
    """'level3-goal.txt' -> 'level3', '2level1-goal.txt' -> '2Level1', 'Boss-goal.txt' -> 'Boss'."""
    name = os.path.basename(script).split("-")[0]
    m = re.match(r"^2level(\d+)$", name)
    return f"2Level{m[1]}" if m else name


def play_script(binary, script, frames=6000, watch=True):
    with open(script) as f:
        return play(binary, scene_of(script), f.read(), frames, watch=watch)


def goal_scripts(scenes=None):
    """Every tests/replays/*-goal.txt, or only those of the named scenes."""
    names = None if scenes is None else {s.lower() for s in scenes}
    return sorted(os.path.join(REPLAYS, f) for f in os.listdir(REPLAYS)
                  if f.endswith("-goal.txt") and (names is None or f.split("-")[0].lower() in names))


def report(name, stretches):
    if not stretches:
        print(f"{name}: no stretch over the limit")
    for a, b, s, at, before, after in stretches:
        print(f"{name}: frames {a}-{b} ({s:.1f} s) at {at}, after {before}, until {after}")


def main(argv):
    gap = 3.0
    if argv[:1] == ["--gap"]:
        gap, argv = float(argv[1]), argv[2:]
    found = False
    if argv[:1] == ["--run"]:
        binary, scripts = argv[1], argv[2:]
        for script in scripts or goal_scripts():
            stretches = quiet(play_script(binary, script), gap)
            found |= bool(stretches)
            report(os.path.basename(script), stretches)
    elif argv:
        for path in argv:
            with open(path) as f:
                stretches = quiet(f.read(), gap)
            found |= bool(stretches)
            report(path, stretches)
    else:
        sys.exit(__doc__)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
