"""Turns a route through a level (where to jump, where to stop and wait)
into an input script for a replay, by running the game headless and placing
each action at the frame where the character reaches its x.

    python3 tools/levels/route.py BINARY SCENE ROUTE OUT [FRAMES]

ROUTE lines:  jump X [HOLD]   press Up for HOLD frames (default 5) at x >= X
              stop X WAIT     let go of Right at x >= X for WAIT frames
              back X WAIT     hold Left instead for WAIT frames
X may also be +N (N frames after the previous line's action ends) or @F
(at frame F): for waits timed by something moving, such as a lift.
The run starts with 5 lives from an empty store, as the replay tests do.
"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from storefile import store_file  # noqa: E402

WATCH = re.compile(r"^(\d+) watch MC pos (\S+) (\S+) vel (\S+) (\S+)$", re.M)


def script_text(events, frames):
    """events: list of (frame, kind, length); kinds jump/stop/back."""
    off = []
    lines = []
    for f, kind, n in events:
        if kind == "jump":
            lines.append((f, f"{f}-{f + n - 1} key Up"))
        else:
            off.append((f, f + n - 1))
            if kind == "back":
                lines.append((f, f"{f}-{f + n - 1} key Left"))
    start = 1
    for a, b in sorted(off):
        if a > start:
            lines.append((start, f"{start}-{a - 1} key Right"))
        start = b + 1
    lines.append((start, f"{start}-{frames} key Right"))
    return "".join(t + "\n" for _, t in sorted(lines))


def play(binary, scene, text, frames, watch=False):
    """The trace of input script `text` played headless on `scene` from a
    store of 5 lives, as the replay tests do; `watch` adds the character's
    position and velocity every 10 frames (or, given a list of names, those
    objects')."""
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "store.dat"), "w") as f:
            f.write(store_file({"yourlife": 5}))
        path = os.path.join(d, "in.txt")
        with open(path, "w") as f:
            f.write(text)
        args = [binary, "--headless", "--scene", scene, "--inputs", path, "--trace"]
        for name in (["MC"] if watch is True else watch or []):
            args += ["--watch", name]
        args += ["--data-dir", d, "--frames", str(frames), "--seed", "1"]
        return subprocess.run(args, capture_output=True, text=True).stdout


def run(binary, scene, text, frames):
    out = play(binary, scene, text, frames, watch=True)
    return out, [(int(m[0]), float(m[1]), float(m[2]), float(m[3])) for m in WATCH.findall(out)]


def frame_at(watch, x, after):
    """The first frame from `after` on at which the character reaches x. The
    watch is sampled every 10 frames, so the frame is found from the sample
    before at that sample's speed: the one after may already be standing
    (landed, or dead on the hazard the action was meant for)."""
    prev = None
    for f, px, _, vx in watch:
        if f >= after and px >= x:
            if prev and prev[0] >= after - 10 and prev[2] > 0.5:
                return max(after, prev[0] + int((x - prev[1]) / prev[2] * 60))
            return max(after, f)
        prev = (f, px, vx)
    return None


def main(binary, scene, route, out, frames=6000):
    events = []
    after = 1
    for line in open(route):
        line = line.split("#")[0].split()
        if not line:
            continue
        kind, at = line[0], line[1]
        n = int(line[2]) if len(line) > 2 else 5
        if at.startswith("+"):
            f = after + int(at[1:])
        elif at.startswith("@"):
            f = int(at[1:])
        else:
            trace, watch = run(binary, scene, script_text(events, frames), frames)
            f = frame_at(watch, float(at), after)
            if f is None:
                sys.exit(f"route: never reached x {at} ({kind}); last {watch[-1] if watch else None}")
        events.append((f, kind, n))
        after = f + n
    text = script_text(events, frames)
    with open(out, "w") as f:
        f.write(text)
    trace, watch = run(binary, scene, text, frames)
    print(trace if os.environ.get("ROUTE_TRACE") else "\n".join(
        l for l in trace.splitlines() if re.search(r" (scene|sound coin|sound death|store \"lives\"|.*yourlife)", l)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], *(int(a) for a in sys.argv[5:]))
