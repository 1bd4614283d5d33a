"""Scenery that gets in the way of play, found in small built levels and in
every shipped level.

    python3 -m unittest discover -s tools/levels
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import clutter  # noqa: E402
from leveltools import Level  # noqa: E402
from mapgrid import Grid  # noqa: E402

ART = clutter.Art()
TEMPLATES = clutter.templates_of()


def found(place):
    """The problems of a 30-wide meadow with a pit at 20-22, after `place(L)`."""
    g = Grid(30, 8).land(0, 0, 8, "W").land(1, 28, 3).pit(20, 22).land(29, 29, 8, "W")
    L = Level("level99", "TrapLevel1", g.rows(), start=(3, 2.99), goal_x=27)
    place(L)
    return clutter.problems(L.scene(), TEMPLATES, ART, "level99")


class ClutterTest(unittest.TestCase):
    def test_what_stands_in_the_way_is_named(self):
        cases = [
            ("flowers against spikes", lambda L: (L.spikes("spikes", 8, 9, 2.5),
                                                  L.prop(10, "props/meadow_flowers")), "hazard spikes"),
            ("a tree where a crate drops", lambda L: (L.tree(12),
                                                      L.from_template("DropBox", "crate", 12.5, 12)), "hazard crate"),
            ("a hidden red head drops on a bush", lambda L: (L.bush(15),
                                                             L.from_template("RedHead", "red", 15, 11, active=False)),
             "hazard red"),
            ("a fence half over the pit", lambda L: L.fence(19.6), "hangs over a pit"),
            ("a coin in the ground", lambda L: L.coin(6, 2.2), "inside land"),
        ]
        for what, place, expect in cases:
            with self.subTest(what):
                lines = found(place)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(expect, lines[0])

    def test_scenery_beside_hazards_passes(self):
        def place(L):
            L.spikes("spikes", 8, 9, 2.5)
            L.prop(11, "props/meadow_flowers")       # a step beyond the spikes
            L.tree(5)
            L.from_template("DropBox", "crate", 12.5, 12)
            L.windmill(25)
            L.coin(6, 4)
        self.assertEqual(found(place), [])

    def test_shipped_levels_have_none(self):
        for scene in clutter.LEVELS:
            with self.subTest(scene):
                self.assertEqual(clutter.problems(clutter.read_json(os.path.join(clutter.GAME, "scenes", scene + ".json")),
                                                  TEMPLATES, ART, scene), [])


if __name__ == "__main__":
    unittest.main()
