#!/usr/bin/env python3
"""Replays as the replay suites play them, for work that must not change play.

  replays.py record BIN OUT      play every replay of the two replay tables on BIN and
                                 keep each one's trace and stored keys in OUT
  replays.py compare A B         name every replay whose trace or stored keys differ
  replays.py cost BIN SCRIPT...  instructions per frame spent in the frame loop for the
                                 named replays (script file names), under callgrind

A speed-up of the frame loop is only a speed-up if `compare` finds nothing: the
traces carry every scene load, stored-key write, sound and the character's path.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
REPLAYS = ROOT / "tests" / "replays"
# The store of a new player with five lives, as the replay suites start from.
FRESH_STORE = b'ttstore 1\ni "yourlife" 5\nend 1 d8de2458\n'
# Table file -> whether its runs watch the character.
TABLES = {"ReplayTest.cpp": True, "BossReplayTest.cpp": False}
ROW = re.compile(r'\{"([^"]+)",\s*"([^"]+\.txt)",\s*(\d+)\s*,')


def replays():
    """(scene, script, frames, watch) for every row of the replay tables."""
    rows = []
    for table, watch in TABLES.items():
        for scene, script, frames in ROW.findall((REPLAYS / table).read_text()):
            rows.append((scene, script, int(frames), watch))
    if not rows:
        sys.exit("replays.py: no replay rows found in " + ", ".join(TABLES))
    return rows


def args_for(scene, script, frames, watch, data_dir):
    args = ["--headless", "--scene", scene, "--inputs", str(REPLAYS / script), "--trace"]
    if watch:
        args += ["--watch", "MC"]
    return args + ["--data-dir", data_dir, "--frames", str(frames), "--seed", "1"]


def fresh_dir():
    d = tempfile.mkdtemp(prefix="tt-replays-")
    Path(d, "store.dat").write_bytes(FRESH_STORE)
    return d


def play(binary, out, row):
    scene, script, frames, watch = row
    d = fresh_dir()
    try:
        trace = subprocess.run([binary] + args_for(*row, d), stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, check=False).stdout
        store = subprocess.run([binary, "--dump-store", "--data-dir", d], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, check=False).stdout
    finally:
        shutil.rmtree(d, ignore_errors=True)
    (out / (script + ".trace")).write_bytes(trace)
    (out / (script + ".store")).write_bytes(store)


def record(binary, out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(lambda row: play(binary, out, row), replays()))
    print(f"{len(replays())} replays recorded in {out}")


def compare(a, b):
    a, b = Path(a), Path(b)
    differ = 0
    for row in replays():
        for kind in (".trace", ".store"):
            name = row[1] + kind
            left, right = a / name, b / name
            if not left.exists() or not right.exists():
                print(f"{name}: missing in {a if not left.exists() else b}")
                differ += 1
                continue
            la, lb = left.read_text().splitlines(), right.read_text().splitlines()
            if la == lb:
                continue
            differ += 1
            at = next((i for i, (x, y) in enumerate(zip(la, lb)) if x != y), min(len(la), len(lb)))
            print(f"{name}: first difference at line {at + 1}")
    print("identical" if differ == 0 else f"{differ} files differ")
    return 1 if differ else 0


def cost(binary, scripts):
    rows = {row[1]: row for row in replays()}
    for script in scripts:
        if script not in rows:
            sys.exit(f"replays.py: {script} is in neither replay table")
        d = fresh_dir()
        out = Path(d) / "callgrind.out"
        try:
            subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", binary]
                           + args_for(*rows[script], d), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
            report = subprocess.run(["callgrind_annotate", "--inclusive=yes", str(out)],
                                    stdout=subprocess.PIPE, text=True, check=True).stdout
        finally:
            shutil.rmtree(d, ignore_errors=True)
        line = next((l for l in report.splitlines() if "tt::Engine::frame(float)" in l), None)
        if line is None:
            sys.exit(f"replays.py: no frame loop in the profile of {script}")
        total = int(line.split()[0].replace(",", ""))
        print(f"{script}: {total // rows[script][2]} instructions per frame")


def main(argv):
    if len(argv) >= 3 and argv[0] == "record":
        return record(argv[1], argv[2])
    if len(argv) == 3 and argv[0] == "compare":
        return compare(argv[1], argv[2])
    if len(argv) >= 3 and argv[0] == "cost":
        return cost(argv[1], argv[2:])
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]) or 0)
