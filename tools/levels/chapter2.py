"""The second chapter's levels: the Level builder of the first chapter in the
canyon look, with the chapter's own scene and goal names.

    python3 tools/levels/chapter2.py [2Level1 ...]

writes game/scenes/2Level1.json .. 2Level3.json from ch2_level1.py ..
ch2_level3.py here.
"""

import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from leveltools import WHITE, Level, r2, ui_text  # noqa: E402

LEVELS = {"2Level1": "ch2_level1", "2Level2": "ch2_level2", "2Level3": "ch2_level3"}


class CanyonLevel(Level):
    """`goal` is the goal object's name; the level goal reads it to know which
    level was finished. A level without one records no result: its end is an
    exit that opens the completion panel, whose "Next level" goes on."""

    def __init__(self, name, director, rows, start, goal_x, goal=None, hint=None, banner=None, look="canyon"):
        # The base builder numbers levels by a "levelN" name and always puts
        # a script on the character; both are set right in scene().
        super().__init__("level0", director or "-", rows, start, goal_x, hint=hint, look=look)
        self.name = name
        self.goal = goal
        self.banner = banner  # one text in both languages, for a scene that switches none

    def cactus(self, x):
        return self.prop(x, "canyon/cactus", order=-6, name="cactus")

    def boulder(self, x):
        return self.prop(x, "canyon/boulder", name="boulder")

    def scene(self):
        s = super().scene()

        def walk(objs):
            for o in objs:
                if o.get("name") == "Win0" and self.goal:
                    o["name"] = self.goal
                elif o.get("name") == "Win0":
                    o.update({"name": "Exit", "colliders": [{"box": [0.8, 2], "trigger": True}],
                              "components": {"LevelExit": {"panel": "CompletedPanel"}}})
                    del o["tag"]
                walk(o.get("children", []))

        walk(s["objects"])
        if self.hint:
            # English is placed on and Korean off; where the scene navigation
            # switches this scene's languages, a second LoadScence switches
            # the hint pair too (both of its pairs name it: none is unset).
            hint = {"pnlPauseGameKorea": "HintKorea", "pnlPauseGameUK": "HintUK",
                    "pnlCompletedGameKorea": "HintKorea", "pnlCompletedGameUK": "HintUK"}
            at = next(i for i, o in enumerate(s["objects"]) if o.get("name") == "HintBox")
            s["objects"][at]["children"][1]["active"] = False
            s["objects"].insert(at + 1, {"name": "TextsExtraHint", "components": {"LoadScence": hint}})
        if self.banner:
            at = next(i for i, o in enumerate(s["objects"]) if o.get("template") == "LevelCanvas")
            # Named as a hint box, so a zone (hint_zone) can send it away too.
            s["objects"].insert(at, ui_text("HintBox", self.banner, "top", (0, 96), (1000, 50), 28, WHITE))
        if self.director == "-":
            mc = next(o for o in s["objects"] if o.get("template") == "MC")
            del mc["components"]["-"]
        return s

    def mine(self, x, top):
        """A bomb half buried in the ground: touching it is the end, and it
        goes off in a blast that the coin collector (and a level script)
        switches on."""
        return self.add({"name": "trapBoom", "layer": "Hazard", "position": [x, r2(top + 0.35)],
                         "sprite": {"image": "hazards/bomb_0", "order": 3, "size": [0.9, 0.9]},
                         "colliders": [{"circle": 0.35, "trigger": True}],
                         "children": [{"template": "Blast", "name": "mineBlast", "position": [0, 0.3],
                                       "active": False, "components": {"trapboom": {"audioSource": "mineBlast"}}}]})

    def write(self, source):
        return super().write(source, generator="tools/levels/chapter2.py")


def main(names):
    for name in names or list(LEVELS):
        module = importlib.import_module(LEVELS[name])
        path = module.L.write(LEVELS[name] + ".py")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main(sys.argv[1:])
