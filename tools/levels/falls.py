"""Finds blind falls in the goal replays: a jump or drop during which the
ground the character lands on stays below the bottom of the view for more
than a limit, so the player cannot see where the fall ends.

    python3 tools/levels/falls.py [--limit S] [--margin U] --run BINARY [SCRIPT...]

Each level's goal replay (or the SCRIPTs named) is played from a store of
5 lives, as the replay tests do, watching the character and the
camera. A landing counts as seen once its ground is `margin` units above the
view's bottom edge (camera y - viewHeight / 2), the scene's own viewHeight.
Each blind fall is printed with its frames, how long the landing was hidden
and where it was, so it can be found in the level source. Exit status 1 when
any is found.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from clutter import GAME, LEVELS, placed, read_json, solid_boxes, templates_of  # noqa: E402
from quiet import goal_scripts, play_script, scene_of  # noqa: E402

FPS = 60
RADIUS = 0.46          # the character's collider: its feet are this far under its origin
CAMERA = "Main Camera"
WATCH = re.compile(r"^(\d+) watch (MC|Main Camera) pos (\S+) (\S+) vel (\S+) (\S+)$", re.M)
LOAD = re.compile(r"^\d+ scene ", re.M)


def samples(trace):
    """[(frame, x, y, vy, camera y)] of the first scene played: the watch lines
    come every 10 frames, the character's and the camera's together."""
    cut = [m.start() for m in LOAD.finditer(trace)]
    if len(cut) > 1:
        trace = trace[:cut[1]]  # a death or the next scene ends the run
    cams, out = {}, []
    for m in WATCH.finditer(trace):
        if m[2] == CAMERA:
            cams[int(m[1])] = float(m[4])
    for m in WATCH.finditer(trace):
        f = int(m[1])
        if m[2] == "MC" and f in cams:
            out.append((f, float(m[3]), float(m[4]), float(m[6]), cams[f]))
    return out


def standing(prev, cur):
    """On the ground: no vertical speed and no height change since the sample
    before (a jump's top still moves a fifth of a unit in 10 frames)."""
    return abs(cur[3]) < 0.5 and prev is not None and abs(cur[2] - prev[2]) < 0.05


def surfaces(scene, templates):
    """[(x0, x1, top)] of every solid box in the scene where it starts."""
    return [(x0, x1, top) for o, x, y, _ in placed(scene["objects"], templates)
            for x0, _, x1, top in solid_boxes(o, x, y)]


def falls(track, ground=()):
    """[(start index, landing index, landing y)]: each stretch that ends in a
    landing. Falling only gets faster (or keeps its top speed), so a sample
    coming down followed by one slower or rising has touched something: the
    ground, a lift, a stomped head, or the ground and a new jump at once.
    Where it is already away again the surface is the highest of `ground`
    under it, or else a guess half way down."""
    out, start = [], 0
    for i in range(1, len(track)):
        prev, cur = track[i - 1], track[i]
        if standing(prev, cur):
            start = i
        if prev[3] < -2.0 and cur[3] > prev[3] + 1.5:
            feet = prev[2] - RADIUS
            if abs(cur[3]) < 0.5:
                land = cur[2] - RADIUS
            else:
                x0, x1 = sorted((prev[1], cur[1]))
                under = [t for a, b, t in ground if a - RADIUS <= x1 and x0 <= b + RADIUS and t <= feet + 0.05]
                land = max(under) if under else feet + prev[3] * 5 / FPS
            out.append((start, i, land))
            start = i
    return out


def blind(track, view_height, limit=0.3, margin=0.5, ground=()):
    """[(from frame, to frame, hidden seconds, landing x, landing y, lowest view
    bottom)] for each fall whose landing ground is out of view too long."""
    out = []
    for a, b, land_y in falls(track, ground):
        # Counted in the air only: standing at a cliff's edge is no fall yet.
        hidden = [s for i, s in enumerate(track[a:b], a)
                  if land_y < s[4] - view_height / 2 + margin and not standing(track[i - 1] if i else None, s)]
        seconds = len(hidden) * 10 / FPS
        if seconds > limit:
            bottom = min(s[4] for s in hidden) - view_height / 2
            out.append((track[a][0], track[b][0], seconds, track[b][1], land_y, bottom))
    return out


def scene_view(name, templates):
    """(viewHeight, solid surfaces) of a shipped scene."""
    scene = read_json(os.path.join(GAME, "scenes", name + ".json"))
    return scene["settings"].get("viewHeight", 11.25), surfaces(scene, templates)


def report(name, found):
    if not found:
        print(f"{name}: every landing in view")
    for a, b, s, x, y, bottom in found:
        print(f"{name}: frames {a}-{b}: landing at x {x:.1f} y {y:.1f} hidden {s:.2f} s "
              f"(view bottom down to {bottom:.1f})")


def level_scripts():
    return goal_scripts(LEVELS)


def main(argv):
    opts = {"--limit": 0.3, "--margin": 0.5}
    while argv[:1] and argv[0] in opts:
        try:
            opts[argv[0]] = float(argv[1])
        except (IndexError, ValueError):
            sys.exit(f"falls: {argv[0]} wants a number, got {argv[1:2] or 'nothing'}")
        argv = argv[2:]
    if argv[:1] != ["--run"] or len(argv) < 2:
        sys.exit(__doc__)
    found, templates = False, templates_of()
    for script in argv[2:] or level_scripts():
        track = samples(play_script(argv[1], script, watch=["MC", CAMERA]))
        if not track:
            sys.exit(f"falls: {os.path.basename(script)}: no watch lines for MC and {CAMERA!r} in its trace")
        height, ground = scene_view(scene_of(script), templates)
        bad = blind(track, height, opts["--limit"], opts["--margin"], ground)
        found |= bool(bad)
        report(os.path.basename(script), bad)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
