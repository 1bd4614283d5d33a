#!/bin/sh
# Renders the level pictures in docs/ from the recorded replays: each
# level's opening view, and frames in which a trap has just sprung.
#   tools/levels/screenshots.sh [path/to/traptrail]
set -e
cd "$(dirname "$0")/../.."
bin=${1:-build/traptrail}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot() {  # level script frame output; a fresh store with 5 lives
    rm -rf "$data"/*
    python3 -c 'import sys, zlib; b = "ttstore 1\ni \"yourlife\" 5\n"; sys.stdout.write(b + "end 1 %08x\n" % zlib.crc32(b.encode()))' \
        > "$data/store.dat"
    "$bin" --headless --scene "$1" --inputs "tests/replays/$2" --data-dir "$data" --seed 1 \
        --screenshot "docs/$4" --at-frame "$3" >/dev/null 2>&1
}
for n in 1 2 3 4 5; do shot level$n level$n-goal.txt 30 level$n-start.png; done
shot level1 level1-death.txt 826 level1-trap.png
shot level2 level2-death.txt 712 level2-trap.png
shot level3 level3-death.txt 505 level3-trap.png
shot level4 level4-death.txt 270 level4-trap.png
shot level5 level5-goal.txt 2925 level5-trap.png
for n in 6 7; do shot level$n level$n-goal.txt 30 level$n-start.png; done
shot level6 level6-goal.txt 300 level6-trap.png
shot level7 level7-goal.txt 1050 level7-trap.png
for n in 8 9 10; do shot level$n level$n-goal.txt 30 level$n-start.png; done
shot level8 level8-goal.txt 1005 level8-trap.png
shot level9 level9-death.txt 125 level9-trap.png
shot level10 level10-death.txt 2384 level10-trap.png
# The second chapter: each level's opening view, a sprung trap and what its zones show.
for n in 1 2 3; do shot 2Level$n 2level$n-goal.txt 30 2level$n-start.png; done
shot 2Level1 2level1-death.txt 418 2level1-trap.png
shot 2Level1 2level1-goal.txt 640 2level1-bridge.png
shot 2Level1 2level1-goal.txt 1150 2level1-sign.png
shot 2Level2 2level2-death.txt 566 2level2-trap.png
shot 2Level2 2level2-goal.txt 400 2level2-step.png
shot 2Level2 2level2-goal.txt 845 2level2-gate.png
shot 2Level3 2level3-death.txt 1115 2level3-trap.png
shot 2Level3 2level3-goal.txt 2920 2level3-exit.png
