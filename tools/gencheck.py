#!/usr/bin/env python3
"""Checks that the committed generated data is what its generators make.

Copies game/ and tools/ into a temporary folder, runs every generator there
and compares the copy's game/ with the committed one, file by file. Any
difference is a generated file edited by hand or a generator changed without
its output: rerun the generator and commit both.

    python3 tools/gencheck.py [--tool NAME=PATH ...] [--root DIR]

--tool gives the path of a built generator program (artgen, sfxgen); the
test command passes the ones CMake built. A new generator is one row of
GENERATORS.
"""

import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

# (what it makes, command run from the copy's root, folders it writes whole).
# "{artgen}" stands for the program given by --tool artgen=PATH. A folder it
# writes whole is emptied first, so a file the generator no longer makes shows
# as left behind. Images come first: the scene builders read their sizes.
GENERATORS = [
    ("images", ["{artgen}", "game/art"], ["game/art"]),
    ("sounds", ["{sfxgen}", "game/audio"], ["game/audio"]),
    ("first-chapter levels", [sys.executable, "-B", "tools/levels/build.py"], []),
    ("second-chapter levels", [sys.executable, "-B", "tools/levels/chapter2.py"], []),
    ("boss stages", [sys.executable, "-B", "tools/levels/bossstages.py"], []),
    ("screens and level canvas", [sys.executable, "-B", "tools/scenes/build.py"], []),
]

COPIED = ["game", "tools"]


def first_difference(a, b):
    """'line N' for text files, 'bytes differ' otherwise."""
    try:
        with open(a, encoding="utf-8") as fa, open(b, encoding="utf-8") as fb:
            la, lb = fa.read().splitlines(), fb.read().splitlines()
    except UnicodeDecodeError:
        return "its bytes differ"
    for n, (x, y) in enumerate(zip(la, lb), 1):
        if x != y:
            return f"line {n} differs"
    return f"line {min(len(la), len(lb)) + 1} differs (one file is longer)"


def compare(committed, made, rel=""):
    """Every difference between two trees, one line each."""
    out = []
    cmp = filecmp.dircmp(os.path.join(committed, rel), os.path.join(made, rel), ignore=[])
    for name in sorted(cmp.left_only):
        out.append(f"game/{os.path.join(rel, name)}: committed but no generator makes it")
    for name in sorted(cmp.right_only):
        out.append(f"game/{os.path.join(rel, name)}: made by a generator but not committed")
    for name in sorted(cmp.common_files):
        a, b = os.path.join(committed, rel, name), os.path.join(made, rel, name)
        if not filecmp.cmp(a, b, shallow=False):
            out.append(f"game/{os.path.join(rel, name)}: {first_difference(a, b)} from what its generator makes")
    for name in sorted(cmp.common_dirs):
        out += compare(committed, made, os.path.join(rel, name))
    for name in sorted(cmp.common_funny + cmp.funny_files):
        out.append(f"game/{os.path.join(rel, name)}: not a plain file or folder on one side")
    return out


def run(root, tools, work):
    problems = []
    for what, command, whole in GENERATORS:
        try:
            argv = [part.format(**tools) for part in command]
        except KeyError as missing:
            problems.append(f"{what}: no program for {missing} (pass --tool {missing.args[0]}=PATH)")
            continue
        for folder in whole:
            shutil.rmtree(os.path.join(work, folder), ignore_errors=True)
        done = subprocess.run(argv, cwd=work, capture_output=True, text=True)
        if done.returncode != 0:
            problems.append(f"{what}: {' '.join(command)} failed with status {done.returncode}:\n"
                            f"{done.stdout}{done.stderr}")
    if problems:
        return problems
    return compare(os.path.join(root, "game"), os.path.join(work, "game"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="the source tree (default: this one)")
    parser.add_argument("--tool", action="append", default=[], metavar="NAME=PATH",
                        help="a built generator program")
    args = parser.parse_args()
    tools = {}
    for t in args.tool:
        name, sep, path = t.partition("=")
        if not sep or not name or not path:
            parser.error(f"--tool {t}: expected NAME=PATH")
        tools[name] = os.path.abspath(path)
    root = os.path.abspath(args.root)
    with tempfile.TemporaryDirectory(prefix="tt_gencheck_") as work:
        for part in COPIED:
            shutil.copytree(os.path.join(root, part), os.path.join(work, part),
                            ignore=shutil.ignore_patterns("__pycache__"))
        problems = run(root, tools, work)
    for p in problems:
        print(p)
    if problems:
        print(f"gencheck: {len(problems)} problem(s); rerun the generators and commit their output")
        return 1
    print(f"gencheck: {len(GENERATORS)} generators, output matches what is committed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
