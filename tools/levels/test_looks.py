"""Level looks: what a look named by a level does to the scene it builds.

    python3 -m unittest discover -s tools/levels
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import leveltools  # noqa: E402
from leveltools import Level, Look  # noqa: E402
from mapgrid import Grid  # noqa: E402

# A stone wall, land with a pit of water in it and a wall at the end.
GRID = Grid(16, 6).land(0, 0, 6, "W").land(1, 13, 2).pit(6, 8).land(14, 15, 6, "W")
CLOUD = [255, 255, 255, 230]


def images(node):
    """Every image the scene names, in sprites and tile legends alike."""
    out = set()
    if isinstance(node, dict):
        for k, v in node.items():
            if k in ("image", "sprite") and isinstance(v, str):
                out.add(v)
            else:
                out |= images(v)
    elif isinstance(node, list):
        for v in node:
            out |= images(v)
    return out


class LookTest(unittest.TestCase):
    def setUp(self):
        self.saved = dict(leveltools.LOOKS)

    def tearDown(self):
        leveltools.LOOKS.clear()
        leveltools.LOOKS.update(self.saved)

    def level(self, **look):
        leveltools.LOOKS["test"] = Look(["a/sky", "a/far"], [1, 2, 3], **look)
        L = Level("level99", "TrapLevel1", GRID.rows(), start=(3, 2), goal_x=12, look="test")
        L.fake_land("fake", 10, 11, 1.5)
        L.coin(4, 4)
        L.tree(3)
        L.windmill(11)
        L.cloud(5, 9)
        return L

    def test_settings_come_from_the_look(self):
        s = self.level(music="music_x").scene()["settings"]
        self.assertEqual((s["parallax"], s["background"], s["music"]), (["a/sky", "a/far"], [1, 2, 3], "music_x"))

    def test_tile_set_replaces_the_grass_and_wall_everywhere(self):
        shared = {"tiles/ground_top", "tiles/ground_left", "tiles/ground_right", "tiles/ground_fill", "tiles/wall"}
        plain = images(self.level().scene())
        self.assertLessEqual(shared, plain)
        swapped = images(self.level(ground="b/rock", wall="b/cliff").scene())
        self.assertFalse(shared & swapped)
        self.assertLessEqual({"b/rock_top", "b/rock_fill", "b/cliff"}, swapped)
        # Water, coins and scenery keep their own images.
        self.assertLessEqual({"tiles/water_top", "items/coin_0", "scenery/tree"}, swapped)

    def test_tint_colours_scenery_only(self):
        # (tint, tree, mill blades, cloud): three values keep a sprite's own
        # alpha, four set it; the blades sit on the mill as its child.
        cases = [
            (None, None, None, CLOUD),
            ([10, 20, 30], [10, 20, 30, 255], [10, 20, 30, 255], [10, 20, 30, 230]),
            ([10, 20, 30, 255], [10, 20, 30, 255], [10, 20, 30, 255], [10, 20, 30, 255]),
        ]
        for tint, tree, blades, cloud in cases:
            with self.subTest(tint=tint):
                objs = {o.get("name"): o for o in self.level(tint=tint).scene()["objects"]}
                self.assertEqual(objs["tree"]["sprite"].get("color"), tree)
                self.assertEqual(objs["windmill"]["children"][0]["sprite"].get("color"), blades)
                self.assertEqual(objs["cloud"]["sprite"].get("color"), cloud)
                self.assertNotIn("color", objs["coin"]["sprite"])

    def test_sky_spawner_only_under_an_open_sky(self):
        for sky in (True, False):
            with self.subTest(sky=sky):
                camera = self.level(sky=sky).scene()["objects"][0]
                self.assertEqual(camera["name"], "Main Camera")
                self.assertEqual([c["name"] for c in camera.get("children", [])], ["SkySpawner"] if sky else [])

    def test_props_stand_on_the_land_by_their_height(self):
        L = self.level(props={"p/tall": 3.0})
        self.assertEqual(L.prop(4, "p/tall")["position"], [4.0, 3.0])  # land top 1.5, half of 3 above it

    def test_camera_limits_follow_the_view_and_the_highest_reach(self):
        # GRID's end walls reach the map's top and are no ledge; a crate
        # (top 10.5) is the highest surface unless `reach` says less.
        # (view height, reach, x limits, upper y limit, spawner x)
        cases = [
            (11.25, None, (10.0, 5.5), 10.6, 0),
            (11.25, 2.5, (10.0, 5.5), 7.1, 0),
            (15.5, None, (13.778, 1.722), 8.475, 3.778),
        ]
        for height, reach, xs, ymax, spawner in cases:
            with self.subTest(height=height, reach=reach):
                L = self.level(sky=True)
                L.block("high", 8, 10, "tiles/box", tag="box")
                L.view_height, L.reach = height, reach
                s = L.scene()
                camera = s["objects"][0]
                ctrl = camera["components"]["CameraCtrl"]
                self.assertEqual(s["settings"]["viewHeight"], height)
                self.assertEqual((ctrl["XMinValue"], ctrl["XMaxValue"]), xs)
                self.assertEqual(ctrl["YMaxValue"], ymax)
                self.assertEqual(camera["children"][0]["position"], [spawner, 1.2])
                # The view's bottom never passes the bottom row's tiles.
                self.assertGreaterEqual(ctrl["YMinValue"] - height / 2, -0.5)

    def test_mistakes_are_named(self):
        L = self.level(props={"p/tall": 3.0})
        for call, words in ((lambda: L.prop(4, "p/other"), ("level99", "p/other", "'test'")),
                            (lambda: L.prop(7, "p/tall"), ("level99", "over a pit")),
                            (lambda: setattr(L, "look", "nowhere") or L.scene(), ("level99", "'nowhere'"))):
            with self.assertRaises(ValueError) as caught:
                call()
            for word in words:
                self.assertIn(word, str(caught.exception))

    def test_every_look_names_images_that_exist(self):
        art = os.path.join(leveltools.GAME, "art")
        for name, look in self.saved.items():
            names = list(look.parallax) + list(look.images().values()) + list(look.props)
            for image in names:
                with self.subTest(look=name, image=image):
                    self.assertTrue(os.path.exists(os.path.join(art, image + ".png")), image)

    def test_every_look_names_music_that_exists(self):
        audio = os.path.join(leveltools.GAME, "audio")
        for name, look in self.saved.items():
            with self.subTest(look=name):
                self.assertTrue(os.path.exists(os.path.join(audio, look.music + ".wav")), look.music)


if __name__ == "__main__":
    unittest.main()
