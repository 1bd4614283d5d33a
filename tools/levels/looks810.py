"""Looks of their own for levels 8 to 10: a sky, parallax layers, a ground
set and whether the sky spawner sends clouds and birds by. A look is applied
to the finished scene, so the level files keep using the shared helpers."""

from leveltools import Level, rename_images

# Ground sprites of the shared set and their stand-ins per look.
GROUND = ("tiles/ground_top", "tiles/ground_left", "tiles/ground_right", "tiles/ground_fill")

LOOKS = {
    # Morning at the castle: towers and walls beyond the hills.
    "castle": {"background": [150, 205, 245],
               "parallax": ["scenery/castle_sky", "scenery/castle_far", "scenery/hills_near"],
               "sky": True},
    # Under the hills: dark rock, no sky, a stone ground set.
    "cave": {"background": [40, 36, 52],
             "parallax": ["scenery/cave_back", "scenery/cave_rocks"],
             "ground": ("tiles/cave_top", "tiles/cave_left", "tiles/cave_right", "tiles/cave_fill"),
             "sky": False},
    # The last run of the chapter, under a red sky near the boss's land.
    "ember": {"background": [90, 30, 50],
              "parallax": ["scenery/ember_sky", "scenery/ember_hills_far", "scenery/ember_hills_near"],
              "ground": ("tiles/ember_top", "tiles/ember_left", "tiles/ember_right", "tiles/ember_fill"),
              "sky": False, "decor": [225, 160, 160, 255]},  # no white clouds or birds
}


class LookLevel(Level):
    def __init__(self, *args, look, **kwargs):
        super().__init__(*args, **kwargs)
        self.look = LOOKS[look]

    def scene(self):
        scene = super().scene()
        look = self.look
        scene["settings"]["background"] = look["background"]
        scene["settings"]["parallax"] = look["parallax"]
        if "ground" in look:
            rename_images(scene, dict(zip(GROUND, look["ground"])))
        if "decor" in look:
            for obj in self.decor:
                obj["sprite"]["color"] = look["decor"]
                for child in obj.get("children", []):
                    child["sprite"].setdefault("color", look["decor"])
        if not look["sky"]:
            camera = next(o for o in scene["objects"] if o.get("name") == "Main Camera")
            camera.pop("children", None)
        return scene
