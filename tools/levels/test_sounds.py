"""What a level's hidden traps sound like when they are switched on.

    python3 -m unittest discover -s tools/levels
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import leveltools  # noqa: E402
from leveltools import Level  # noqa: E402
from mapgrid import Grid  # noqa: E402

GRID = Grid(16, 6).land(0, 15, 2)


class HiddenTrapSoundTest(unittest.TestCase):
    def test_each_hidden_trap_sounds_as_it_appears(self):
        L = Level("level99", "TrapLevel1", GRID.rows(), start=(3, 2), goal_x=12)
        cases = [
            (L.spikes("spikes", 4, 5, 1.5, active=False), "spikes"),
            (L.tiled("wood", 6, 7, 3, "tiles/wood", active=False), "pop"),
            (L.block("step", 8, 3, "tiles/stone", active=False), "pop"),
            (L.from_template("RedHead", "high", 9, 11, active=False), "drop"),
            (L.from_template("RollBox", "low", 9, 3, active=False), "pop"),
            # Switched on but not a trap of its own: the blast plays its own boom.
            (L.from_template("Blast", "boom", 10, 3, active=False), None),
            (L.spikes("open", 11, 12, 1.5), None),
        ]
        audio = os.path.join(leveltools.GAME, "audio")
        for obj, clip in cases:
            with self.subTest(obj=obj.get("name")):
                if clip is None:
                    self.assertNotIn("audio", obj)
                    continue
                self.assertIs(obj["active"], False)
                self.assertEqual(obj["audio"], {"clip": clip, "playOnAwake": True, "loop": False})
                self.assertTrue(os.path.exists(os.path.join(audio, clip + ".wav")), clip)


if __name__ == "__main__":
    unittest.main()
