"""Shows how exact a goal replay's jumps must be: each jump press alone is
moved earlier and later by up to N frames and the run is played again from
a store of 5 lives, up to the next press (and a second more). A move that
loses a coin or a life in that span is a miss: that jump needed the timing.

    python3 tools/levels/slack.py BINARY [--frames N] [SCRIPT...]

Without SCRIPTs it takes every tests/replays/*-goal.txt. Prints the misses,
a count per replay and its narrowest window (the unbroken run of frames,
within N either way, at which one press still passes); exit status 1 when
any move misses. N is 4 by default.
"""

import os
import re
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quiet import goal_scripts, scene_of  # noqa: E402
from route import play  # noqa: E402

HOLD = re.compile(r"^(\d+)-(\d+) key (\w+)\s*$")


def holds(text):
    out = []
    for line in text.splitlines():
        m = HOLD.match(line)
        if m:
            out.append((int(m[1]), int(m[2]), m[3]))
    return out


def script(hs):
    return "".join(f"{a}-{b} key {k}\n" for a, b, k in hs)


def outcome(binary, scene, text, frames):
    """(reached the goal, coins taken, deaths) in the first `frames` frames."""
    out = play(binary, scene, text, frames)
    return " sound win " in out, out.count(" sound coin "), out.count(" sound death ")


def check(binary, path, reach):
    with open(path) as f:
        hs = holds(f.read())
    scene = scene_of(path)
    frames = max(b for _, b, _ in hs) + 600
    base = outcome(binary, scene, script(hs), frames)
    jumps = [i for i, (_, _, k) in enumerate(hs) if k == "Up"]
    moves = [(i, d) for i in jumps for d in range(-reach, reach + 1) if d]

    def until(i):
        later = [a for j, (a, _, k) in enumerate(hs) if k == "Up" and j > i]
        return (min(later) if later else frames) + 60

    ends = {i: until(i) for i in jumps}
    bases = {}
    with ThreadPoolExecutor(4) as pool:
        for i, got in zip(jumps, pool.map(lambda i: outcome(binary, scene, script(hs), ends[i]), jumps)):
            bases[i] = got

    def moved(move):
        i, d = move
        a, b, k = hs[i]
        return move, outcome(binary, scene, script(hs[:i] + [(a + d, b + d, k)] + hs[i + 1:]), ends[i])

    with ThreadPoolExecutor(4) as pool:
        results = list(pool.map(moved, moves))
    misses = [(hs[i][0], d, got) for (i, d), got in results if got[1:] != bases[i][1:]]
    # Each press's window: the unbroken run of moves around it that still pass.
    passes = {(i, d): got[1:] == bases[i][1:] for (i, d), got in results}
    windows = []
    for i in jumps:
        lo = hi = 0
        while lo > -reach and passes[(i, lo - 1)]:
            lo -= 1
        while hi < reach and passes[(i, hi + 1)]:
            hi += 1
        windows.append((hi - lo + 1, hs[i][0], lo, hi))
    return base, len(moves), misses, min(windows) if windows else None


def main(argv):
    if not argv:
        sys.exit(__doc__)
    binary, argv = argv[0], argv[1:]
    reach = 4
    if argv[:1] == ["--frames"]:
        reach, argv = int(argv[1]), argv[2:]
    paths = argv or goal_scripts()
    missed = False
    for path in paths:
        base, tried, misses, narrowest = check(binary, path, reach)
        name = os.path.basename(path)
        print(f"{name}: {tried} moves, {len(misses)} misses (as recorded: goal {base[0]}, {base[1]} coins)")
        if narrowest:
            width, frame, lo, hi = narrowest
            print(f"  narrowest window: {width} frames, the press at {frame} ({lo:+d} to {hi:+d})")
        for frame, d, (goal, coins, deaths) in misses:
            print(f"  press at {frame} moved {d:+d}: goal {goal}, {coins} coins, {deaths} deaths")
        missed |= bool(misses)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
