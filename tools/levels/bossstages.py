#!/usr/bin/env python3
"""Writes the four boss stages: game/scenes/ComeBoss.json, Boss.json,
2ComeBoss.json and 2Boss.json.

    python3 tools/levels/bossstages.py [ComeBoss ...]

The approach stages are laid out around the rain of bombs, which falls from
x -6 to 4.4 at y 6 to 6.5 (keys from x -5.8 to 4 at y 5); the fight stages
around x = 0, where the boss's walls stand on both sides and its minions
drop between x -4.3 and 3.2 at y 2.9. Maps are drawn with mapgrid.Grid as
the levels are; column 0 of a map sits at world x = X0.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from leveltools import GAME, GROUND_FRICTION, WHITE, Level, r2, ui_image, ui_text  # noqa: E402
import scenefile  # noqa: E402  (on the path through leveltools)
from scenefile import note  # noqa: E402
from mapgrid import Grid  # noqa: E402

X0 = -16          # world x of the first map column
WIDTH = 37        # columns: x -16 .. 20
HEIGHT = 15       # rows: y -2 .. 12 (cell centres)
Y0 = -2           # world y of the bottom map row: earth fills the view's bottom edge
FLOOR = 1.5       # the walkable surface of the arena floor


class Stage(Level):
    """A map whose first column lies at X0; the level tools' tiles and
    colliders, shifted there."""

    def __init__(self, name, grid):
        self.rows = grid.rows()
        self.name = name
        self.width = grid.width
        self.height = grid.height

    def land(self):
        # Named by the stage's line that lays out the land.
        tiles = note(self._tiles(), skip=1)
        tiles["origin"] = [X0, self.height - 1 + Y0]
        colliders = self._colliders()
        for c in colliders:
            note(c, skip=1)
            c["name"] = "arena" + c["name"][len("land"):]
            c["position"] = [r2(c["position"][0] + X0), r2(c["position"][1] + Y0)]
        return tiles, colliders


def col(x):
    return x - X0


def row(y):
    """The map row of world height y."""
    return y - Y0


def titles(stage, english, korean, second=("TitleKorea", "TitleUK"), chapter=1):
    """The stage's title under the HUD, in the stored language: a second
    LoadScence switches the pair, and `second` (another Korean/English pair),
    in the first chapter's stages. It switches nothing in the second
    chapter's, so there the title is one text in both languages."""
    if chapter == 2:
        # On a panel: the night sky's moon passes behind it.
        line = ui_text("Title", f"{english} · {korean}", "center", (0, 2), (1040, 44), 26)
        return [ui_image("TitlePanel", "ui/panel", "top", (0, 90), (1060, 60), children=[line],
                         color=[255, 255, 255, 225])]
    pair = [ui_text("TitleUK", english, "top", (0, 96), (900, 44), 28, WHITE),
            ui_text("TitleKorea", korean, "top", (0, 96), (900, 44), 28, WHITE, active=False)]
    switch = note({"name": "TextsExtra" + stage,
              "components": {"LoadScence": {"pnlPauseGameKorea": "TitleKorea", "pnlPauseGameUK": "TitleUK",
                                            "pnlCompletedGameKorea": second[0],
                                            "pnlCompletedGameUK": second[1]}}})
    return pair + [switch]


def camera(x_min, x_max, y=4.6, y_max=7.0):
    """The view rests with the floor at its bottom and rises after the
    character when it is thrown or climbs high (over the fight's right
    wall), up to `y_max`."""
    return note({"name": "Main Camera", "position": [r2(x_min), y, -10],
            "components": {"CameraCtrl": {"player": "MC", "smoothTime": 0.15, "XMin": True, "XMinValue": x_min,
                                          "XMax": True, "XMaxValue": x_max, "YMin": True, "YMinValue": y,
                                          "YMax": True, "YMaxValue": y_max}}}, skip=1)


def character(x, own):
    components = {"EatCoin": {"yourScore": "ScoreText", "yourLife": "LifeText"},
                  "Completed": {"pnlNextLv": "CompletedPanel", "star1": "Star1", "star2": "Star2", "star3": "Star3",
                                "myInterstitialAds": "Ads"}}
    components.update(own)
    return note({"template": "MC", "position": [r2(x), r2(FLOOR + 0.5)], "components": components}, skip=1)


def kill_zone():
    return note({"name": "LimitDie", "position": [2, -3], "colliders": [{"box": [80, 2], "trigger": True}],
                 "components": {"LimitDie": {}}}, skip=1)


def settings(chapter, fight, music=None):
    """Both chapters' stages stand before the castle walls: by day in the
    first, by night in the second; the approach still has the hills in front."""
    layers = [f"scenery/arena_sky_{chapter}", f"scenery/arena_walls_{chapter}"]
    if not fight:
        layers.append("scenery/hills_near")
    background = [243, 160, 122] if chapter == 1 else [59, 52, 121]
    s = {"camera": "Main Camera", "viewHeight": 11.25, "background": background, "parallax": layers}
    if music:
        s["music"] = music
    return s


def scene(settings_, tiles, objects):
    return {"settings": settings_, "tiles": [tiles], "objects": objects}


# ---- the approach ------------------------------------------------------

DOOR_XS = (7, 9, 11)


def approach_map(shelters):
    g = Grid(WIDTH, HEIGHT)
    g.land(0, WIDTH - 1, row(2))                      # the floor, surface at y 1.5
    g.fill(0, col(-12), row(2), HEIGHT - 1, "W")      # the wall behind the start
    g.fill(col(6), col(12), row(5), HEIGHT - 1, "W")  # the rock over the doors' tunnel
    g.fill(col(16), WIDTH - 1, row(2), HEIGHT - 1, "W")
    for x0, x1 in shelters:                           # stone ledges: roofs and key shelves
        g.fill(col(x0), col(x1), row(4), row(4), "W")
    return g


def key_counters():
    """The three key counters at the top centre of the screen."""
    kids = []
    for i, (colour, text) in enumerate((("blue", "BlueText"), ("green", "GreenText"), ("yellow", "YellowText"))):
        x = 20 + i * 124
        kids.append(ui_image("KeyIcon" + colour.title(), "tiles/key_" + colour, "left", (x, 0), (44, 44)))
        kids.append(ui_text(text, "0/1", "left", (x + 48, 0), (70, 48), 28))
        kids[-1]["text"]["align"] = "left"
    return ui_image("KeysHud", "ui/panel", "top", (0, 12), (384, 64), children=kids,
                    color=[255, 255, 255, 225])


def approach(name, exit_object, order, shelters, min_time, max_time, chapter, title):
    tiles, colliders = Stage(name, approach_map(shelters)).land()
    doors = []
    for x, colour in zip(DOOR_XS, order):
        doors.append(note({"name": "unlock" + colour, "tag": "wall", "layer": "Wall", "position": [x, 3.0],
                           "sprite": {"image": "tiles/door_" + colour, "order": 6, "size": [1, 3]},
                           "colliders": [{"box": [0.9, 3], "friction": 0}]}))
    come = {"ComeBoss": {"audioSource": "MC", "key": "key", "door": "door", "boom": "BossBomb",
                         "minTime": min_time, "maxTime": max_time,
                         "keyBlue": "KeyBlue", "keyGreen": "KeyGreen", "keyYellow": "KeyYellow",
                         "blue": "BlueText", "green": "GreenText", "yellow": "YellowText"}}
    exit_door = note({"name": "exitDoor", "position": [14.5, FLOOR + 1],
                      "sprite": {"image": "tiles/goal", "order": -2}})
    objects = [camera(-3.0, 6.0), character(-9, come), key_counters()] + titles(name, *title, chapter=chapter) + [
        {"template": "LevelCanvas"},
        exit_door, exit_object, kill_zone()] + doors + colliders
    return scene(settings(chapter, False, "music_level" if chapter == 1 else "music_night"), tiles, objects)


# ---- the fight ---------------------------------------------------------

def fight_map(right_wall_top, ledges=()):
    g = Grid(WIDTH, HEIGHT)
    for x0, x1 in ledges:                                     # high ground over the minions
        g.fill(col(x0), col(x1), row(4), row(4), "W")
    g.land(0, WIDTH - 1, row(2))
    g.fill(0, col(-9), row(2), HEIGHT - 1, "W")               # the left wall of the arena
    g.fill(col(9), col(10), row(2), row(right_wall_top), "W")  # the right wall, too high to jump
    g.fill(col(18), WIDTH - 1, row(2), HEIGHT - 1, "W")       # the end of the way out
    return g


def hp_display():
    """The boss's health: its portrait and seven hearts, one per hit."""
    kids = [ui_image("HpPortrait", "boss/boss_idle_0", "left", (8, 0), (60, 60))]
    for n in range(1, 8):
        kids.append(ui_image(f"hp{n}", "ui/icon_heart", "left", (66 + (n - 1) * 44, 0), (40, 40)))
    return ui_image("hpboss", "ui/panel", "top", (0, 12), (384, 64), children=kids, color=[255, 255, 255, 225])


def fight(name, boss_x, boss_gravity, walls_x, chapter, title, ledges=()):
    tiles, colliders = Stage(name, fight_map(6, ledges)).land()
    boss = note({"name": "boss", "tag": "enemyboss", "layer": "Hazard", "position": [boss_x, r2(FLOOR + 1.15)],
            "body": {"type": "dynamic", "mass": 5, "gravityScale": boss_gravity, "canSleep": False},
            "colliders": [{"circle": 1.1, "friction": 1}],
            "sprite": {"image": "boss/boss_idle_0", "order": 14, "size": [3, 3]},
            "animator": {"data": "boss"}, "audio": {},
            "components": {"BossControl": {
                "audioSource": "boss", "killBoss": "boss_death", "skillBoss": "boss_summon", "jumpBoss": "boss_hop",
                "boom": "BossBlast", "hp1": "hp1", "hp2": "hp2", "hp3": "hp3", "hp4": "hp4", "hp5": "hp5",
                "hp6": "hp6", "hp7": "hp7", "hpboss": "hpboss", "key": "BossKey", "whatIsGround": ["Ground"],
                "minion": "Minion", "anHelp": "hint"}}})
    # The boss turns at these areas; the character passes through them.
    walls = [note({"name": f"bossWall{i}", "tag": "wall", "position": [x, FLOOR + 2],
                   "colliders": [{"box": [1, 4], "trigger": True}]}) for i, x in enumerate((-walls_x, walls_x))]
    hint = note({"name": "hint", "position": [3.5, 5.0],
                 "sprite": {"image": "boss/hint_0", "order": 8, "size": [1.2, 1.2]}, "animator": {"data": "hint"}})
    # The way out after the key: "unlock" drops the crate column `help` by the
    # right wall as a step over it and opens the far door; carrying the key
    # through "trapboom123" first wakes a minion that drops in front of it.
    # One crate wide, so it lands clear of where that minion stops at the
    # boss's wall (its right edge at most x 7), never on top of it, and off the
    # top of the wall beside it.
    help_ = note({"name": "help", "tag": "street", "layer": "Ground", "position": [7.9, 13.4],
             "body": {"type": "dynamic", "simulated": False, "fixedRotation": True, "mass": 3},
             "colliders": [{"box": [1, 2], "friction": GROUND_FRICTION}],
             "children": [{"name": f"helpCrate{i}", "position": [0, dy], "sprite": {"image": "tiles/box", "order": 3}}
                          for i, dy in enumerate((-0.5, 0.5))]})
    end = note({"name": "end", "active": False, "position": [15, FLOOR + 1],
           "sprite": {"image": "tiles/goal", "order": -2},
           # The area reaches far over the door: the leap off the right wall
           # passes above it and must still end the game.
           "children": [{"name": "endgame", "position": [0, 3.5], "colliders": [{"box": [1.5, 9], "trigger": True}]}]})
    gate = note({"name": "gate", "position": [15, FLOOR + 1],
                 "sprite": {"image": "tiles/door_yellow", "order": -3, "size": [1, 2]}})
    areas = [note({"name": "trapboom123", "position": [1.5, FLOOR + 2.5],
                   "colliders": [{"box": [1, 5], "trigger": True}]}),
             note({"name": "unlock", "position": [3.5, FLOOR + 1], "colliders": [{"box": [1, 2], "trigger": True}],
                   "sprite": {"image": "tiles/sign", "order": -2}})]
    enemy1 = note({"template": "Minion", "name": "enemy1", "position": [5.2, 4.0], "active": False})
    # Shown while the key is held: the key in the HUD and where it goes.
    hint_en, hint_ko = "Take the key to the sign!", "열쇠를 표지판으로 가져가라!"
    if chapter == 2:
        hints = [ui_text("KeyHint", f"{hint_en} · {hint_ko}", "center", (-340, 128), (1000, 40), 26,
                         [255, 236, 140])]
    else:
        hints = [ui_text("KeyHintUK", hint_en, "center", (-340, 128), (700, 40), 26, [255, 236, 140]),
                 ui_text("KeyHintKorea", hint_ko, "center", (-340, 128), (700, 40), 26, [255, 236, 140],
                         active=False)]
    key_held = ui_image("keyHeld", "ui/panel", "top-right", (-260, 12), (80, 68), active=False,
                        color=[255, 255, 255, 225],
                        children=[ui_image("keyHeldIcon", "tiles/key_yellow", "center", (0, 0), (52, 52))] + hints)
    level_boss = {"LevelBoss": {"trap": "keyHeld", "help": "help", "end": "end", "enemy1": "enemy1", "anHelp": "hint",
                                "stopaudio": "FightMusic", "newaudio": "WinMusic", "audioSource": "MC",
                                "key": "key", "unlock": "unlock"}}
    music = [note({"name": "FightMusic", "music": {"clip": "music_boss", "volume": 0.7}}),
             note({"name": "WinMusic", "active": False, "music": {"clip": "music_menu", "volume": 0.7}})]
    # The view's top stays under the crate step waiting at y 12.4, and still
    # follows the leap off that step, which rises higher than one from the floor.
    objects = [camera(0.0, 6.0, y_max=5.8), character(7, level_boss), hp_display(), key_held] + titles(
        name, *title, second=("KeyHintKorea", "KeyHintUK"), chapter=chapter) + [
        {"template": "LevelCanvas"}] + music + [gate, end, hint, help_, boss, enemy1, kill_zone()] + walls + areas
    objects += colliders
    return scene(settings(chapter, True), tiles, objects)


# ---- the four stages ---------------------------------------------------

def come_boss():
    exit_object = note({"name": "ComeBoss", "position": [14, FLOOR + 1.5],
                        "colliders": [{"box": [1, 3], "trigger": True}]})
    return approach("ComeBoss", exit_object, ("blue", "green", "yellow"), (), 0.2, 1.0, 1,
                    ("Bombs! Take the keys, open the doors", "폭탄이다! 열쇠를 모아 문을 열어라"))


def come_boss2():
    # Not named "ComeBoss": that exit always leads into the first chapter's
    # fight. This one leads on to "2Boss".
    exit_object = note({"name": "ComeBoss2", "position": [14, FLOOR + 1.5],
                        "colliders": [{"box": [1, 3], "trigger": True}],
                        "components": {"StageExit": {"scene": "2Boss"}}})
    return approach("2ComeBoss", exit_object, ("yellow", "blue", "green"), ((-5, -3), (0, 2)), 0.1, 0.45, 2,
                    ("Faster bombs: the ledges hold keys", "더 빠른 폭탄: 선반 위에 열쇠가"))


def boss():
    return fight("Boss", 3.0, 0.6, 7.5, 1, ("Wait for the boss to hit the wall, then touch it!",
                                                          "보스가 벽에 부딪히면 몸으로 부딪혀라!"))


def boss2():
    # A narrower arena and a heavier boss that hops shorter and more often,
    # so the walls come round sooner and the minions have less room to miss.
    return fight("2Boss", 2.0, 0.9, 6.5, 2, ("The boss is back, and it is quicker",
                                                           "보스가 돌아왔다, 더 빨라졌다"))


STAGES = {"ComeBoss": come_boss, "Boss": boss, "2ComeBoss": come_boss2, "2Boss": boss2}


def write(name):
    """Objects without a note of their own (the canvas) name the stage's function."""
    return scenefile.write(os.path.join(GAME, "scenes", name + ".json"), STAGES[name](),
                           ["Generated by tools/levels/bossstages.py; edit that file, not this."],
                           sources=[__file__],
                           origin=f"tools/levels/bossstages.py:{STAGES[name].__code__.co_firstlineno}")


def main(names):
    for name in names or list(STAGES):
        print("wrote", os.path.relpath(write(name)))


if __name__ == "__main__":
    main(sys.argv[1:])
