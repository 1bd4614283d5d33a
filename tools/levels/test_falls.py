"""Blind falls found in small made-up traces: the character's path and the
camera's, as --watch writes them every 10 frames.

    python3 -m unittest discover -s tools/levels
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import falls  # noqa: E402

VIEW = 11.25
GROUND = [(0, 100, 2.5), (0, 20, 9.5)]   # a road, and a cliff over its start


def trace(steps, load_at=None):
    """Watch lines for [(x, y, vy, camera y)], one sample every 10 frames; a
    scene load at frame `load_at` (a death) ends the run there."""
    lines = ["0 scene level99"]
    for i, (x, y, vy, cam) in enumerate(steps):
        f = 10 * (i + 1)
        if load_at is not None and f >= load_at and lines[-1] != f"{load_at} scene level99":
            lines.append(f"{load_at} scene level99")
        lines.append(f"{f} watch MC pos {x:.3f} {y:.3f} vel 6.000 {vy:.3f}")
        lines.append(f"{f} watch Main Camera pos {x:.3f} {cam:.3f} vel 0.000 0.000")
    return "\n".join(lines) + "\n"


def cliff_drop(lag, land_vy=0.0, floor=2.96):
    """Standing on the cliff (feet 9.5), a fall at top speed to the road with
    the camera `lag` above the character, then standing (or away again at
    `land_vy`)."""
    steps = [(18, 9.96, 0, 9.96), (19, 9.96, 0, 9.96)]
    y = 9.96
    while y > floor + 0.8:
        y -= 0.82
        steps.append((steps[-1][0] + 1, y, -4.9, y + lag))
    steps.append((steps[-1][0] + 1, floor if land_vy == 0 else floor + 3, land_vy, floor + lag))
    steps += [(steps[-1][0] + 1, floor, 0, floor)] * 2
    return steps


class FallsTest(unittest.TestCase):
    def blind(self, steps, **kw):
        return falls.blind(falls.samples(trace(steps, kw.pop("load_at", None))), VIEW, ground=GROUND, **kw)

    def test_a_drop_whose_landing_the_camera_hides_is_found(self):
        found = self.blind(cliff_drop(lag=1.5))
        self.assertEqual(len(found), 1, found)
        start, end, seconds, _, land, bottom = found[0]
        self.assertEqual((start, end), (20, 110))
        self.assertAlmostEqual(land, 2.5, places=2)
        self.assertGreater(seconds, 0.3)
        self.assertGreater(bottom + 0.5, land)

    def test_landings_in_view_or_hidden_only_briefly_pass(self):
        cases = [
            ("the camera keeps low", dict(lag=-1.5)),
            ("hidden for under the limit", dict(lag=1.5, limit=1.0)),
        ]
        for what, kw in cases:
            with self.subTest(what):
                lag = kw.pop("lag")
                self.assertEqual(self.blind(cliff_drop(lag), **kw), [])

    def test_a_landing_jumped_from_at_once_finds_the_ground_under_it(self):
        # Away again before the next sample: the road under it is where it
        # touched, not the guess half a sample down.
        track = falls.samples(trace(cliff_drop(lag=1.5, land_vy=4.0)))
        (_, _, land), = falls.falls(track, GROUND)
        self.assertAlmostEqual(land, 2.5, places=2)
        (_, _, guess), = falls.falls(track)
        self.assertLess(guess, 3.4)

    def test_a_run_ends_at_the_next_scene_load(self):
        # The character dies on the cliff: what the trace says after the
        # reload is the next try, no fall of this one.
        self.assertEqual(self.blind(cliff_drop(lag=1.5), load_at=40), [])

    def test_level_scripts_are_the_levels_goal_replays(self):
        names = [os.path.basename(s) for s in falls.level_scripts()]
        self.assertIn("level4-goal.txt", names)
        self.assertIn("2level1-goal.txt", names)
        self.assertFalse([n for n in names if "oss" in n or not n.endswith("-goal.txt")])


if __name__ == "__main__":
    unittest.main()
