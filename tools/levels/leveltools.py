"""Builds level scenes from compact ASCII maps plus a list of placed objects.

A map is a list of rows, top row first; the bottom row sits at y = 0 and
each cell is one world unit. Terrain characters:

  #  land (grass on cells with nothing solid above, earth below)
  W  stone wall       B  crate (its top is tagged "box")      w  wooden block
  ~  water surface    =  water below the surface (both only drawn)

The terrain is drawn by one tile layer and made solid by boxes written as
plain objects: the top cell of each column is ground ("Ground" layer, tag
"street", one box per run so bodies do not catch on seams), and everything
under it is wall ("Wall" layer, tag "wall", merged into rectangles, no
friction) so that holding jump against a cliff does not climb it.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))

import scenefile  # noqa: E402
from uikit import INK, WHITE  # noqa: E402  (the screens' text colours)

SOLID = {"#": "street", "W": "street", "B": "box", "w": "street"}
TILE_SPRITES = {
    "T": "tiles/ground_top", "L": "tiles/ground_left", "R": "tiles/ground_right", "F": "tiles/ground_fill",
    "W": "tiles/wall", "B": "tiles/box", "w": "tiles/wood", "~": "tiles/water_top", "=": "tiles/water_fill",
}
GROUND_FRICTION = 0.6
GROUND = "tiles/ground"  # the grass set's images: GROUND + "_top" and so on

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.normpath(os.path.join(HERE, "..", "..", "game"))


class Look:
    """How a level looks, named by Level.look from LOOKS: the parallax layers
    (farthest first) and the colour behind them; the land's tile set, as
    stand-ins swapped in wherever the builder and the level draw the grass
    set (`ground`: the prefix of its _top, _left, _right and _fill images)
    and the stone walls (`wall`); the props that Level.prop stands on the
    land (image: height in units); a `tint` that the scenery takes (three
    values keep each sprite's own alpha, so clouds stay see-through; four
    set it too); whether the sky spawner sends clouds and birds by; and the
    music."""

    def __init__(self, parallax, background, props=None, ground=GROUND, wall="tiles/wall", tint=None, sky=True,
                 music="music_level"):
        self.parallax = parallax
        self.background = background
        self.props = props or {}
        self.ground = ground
        self.wall = wall
        self.tint = tint
        self.sky = sky
        self.music = music

    def images(self):
        """The tile set's stand-ins for the shared one."""
        names = {f"{GROUND}_{part}": f"{self.ground}_{part}" for part in ("top", "left", "right", "fill")}
        names["tiles/wall"] = self.wall
        return {k: v for k, v in names.items() if k != v}

    def shade(self, obj):
        """Tints a piece of scenery and everything on it."""
        sp = obj.get("sprite")
        if sp:
            alpha = [] if len(self.tint) == 4 else sp.get("color", [255, 255, 255, 255])[3:] or [255]
            sp["color"] = list(self.tint) + alpha
        for child in obj.get("children", []):
            self.shade(child)


LOOKS = {
    # Levels 1 to 5: their own sky, hills and props over the grass set.
    "meadow": Look(["scenery/sky", "scenery/hills_far", "scenery/hills_near"], [150, 210, 245],
                   props={"props/meadow_flowers": 1.0, "props/meadow_mushroom": 1.0}),
    "valley": Look(["scenery/sky_valley", "scenery/hills_far_valley", "scenery/hills_near_valley"], [255, 214, 150],
                   props={"props/valley_hay": 1.125, "props/valley_barrels": 1.5}),
    "stone": Look(["scenery/sky_stone", "scenery/hills_far_stone", "scenery/hills_near_stone"], [170, 190, 215],
                  props={"props/stone_boulder": 1.0, "props/stone_menhir": 2.0}),
    "works": Look(["scenery/sky_works", "scenery/hills_far_works", "scenery/hills_near_works"], [120, 100, 150],
                  props={"props/works_gear": 1.5, "props/works_chimney": 2.5}),
    "dusk": Look(["scenery/sky_dusk", "scenery/hills_far_dusk", "scenery/hills_near_dusk"], [90, 50, 90],
                 props={"props/dusk_tree": 2.5, "props/dusk_lantern": 2.0}),
    # Level 6: a cobbled road at dusk; the scenery takes the evening light.
    "road": Look(["scenery/dusk_sky", "scenery/dusk_hills_far", "scenery/dusk_hills_near"], [232, 150, 110],
                 ground="tiles/road", tint=[255, 214, 196]),
    # Level 7: brick yards after dark.
    "night": Look(["scenery/night_sky", "scenery/night_hills_far", "scenery/night_hills_near"], [30, 36, 80],
                  ground="tiles/brick", tint=[132, 146, 204], music="music_night"),
    # Level 8: morning at the castle, towers and walls beyond the hills.
    "castle": Look(["scenery/castle_sky", "scenery/castle_far", "scenery/hills_near"], [150, 205, 245]),
    # Level 9: under the hills: dark rock, no sky, a stone ground set.
    "cave": Look(["scenery/cave_back", "scenery/cave_rocks"], [40, 36, 52], ground="tiles/cave", sky=False,
                music="music_night"),
    # Level 10: the last run of the chapter, under a red sky near the boss's
    # land: no white clouds or birds, and the scenery's clouds turn opaque red.
    "ember": Look(["scenery/ember_sky", "scenery/ember_hills_far", "scenery/ember_hills_near"], [90, 30, 50],
                  ground="tiles/ember", tint=[225, 160, 160, 255], sky=False, music="music_night"),
    # The second chapter: red sandstone under a sand crust, a sunset over
    # mesas and dunes.
    "canyon": Look(["canyon/sky", "canyon/mesas_far", "canyon/dunes_near"], [238, 150, 120],
                   ground="canyon/ground", wall="canyon/cliff",
                   props={"canyon/cactus": 3.0, "canyon/boulder": 1.0}, music="music_canyon"),
}


# Hazards a trap may switch on; one switched on this high drops in from
# above the view.
HAZARDS = {"DropBox", "RedHead", "RollBox", "Stone", "RamBox", "RamBoxLoose"}
DROP_FROM = 7


def hidden(obj, sound):
    """Leaves an object off until a trap switches it on, and gives it the
    sound it makes then: the player hears a trap spring even off screen."""
    obj["active"] = False
    obj["audio"] = {"clip": sound, "playOnAwake": True, "loop": False}


def r2(v):
    """Positions rounded for a tidy file."""
    return round(float(v), 3)


class Level:
    def __init__(self, name, director, rows, start, goal_x, hint=None, look="meadow"):
        width = max(len(r) for r in rows)
        self.rows = [r.ljust(width, ".") for r in rows]
        self.name = name
        self.number = int(name[len("level"):])
        self.director = director
        self.width = width
        self.height = len(rows)
        self.start = start
        self.goal_x = goal_x
        self.hint = hint
        self.director_fields = {}
        self.objects = []      # placed objects, in file order
        self.decor = []        # drawn behind the play field
        # Held low enough that the ground (2.5) shows a unit deep under a
        # jump off a low ledge: up at 8 the landing only shows near touch-down.
        self.camera = {"YMin": True, "YMinValue": 5.15, "YMax": True, "YMaxValue": 7.1}
        self.view_height = 11.25   # world units top to bottom; a level of tall drops sees more
        # The highest surface the character can get onto, where the highest
        # solid top is none (a pillar that topples before it can be climbed).
        self.reach = None
        self.look = look       # a key of LOOKS
        # Objects the builder makes itself (camera, character, goal, land)
        # come from the map and places given here.
        self.made_at = scenefile.stack(1)

    @property
    def director_fields(self):
        """The director's values; where a level sets them, errors about them point."""
        return self._director_fields

    @director_fields.setter
    def director_fields(self, fields):
        self._director_fields = scenefile.note(fields)

    # ---- map queries -------------------------------------------------
    def y_of(self, row):
        return self.height - 1 - row

    def cell(self, col, row):
        if row < 0 or row >= self.height or col < 0 or col >= self.width:
            return "."
        return self.rows[row][col]

    def solid(self, col, row):
        return self.cell(col, row) in SOLID

    def ground_top(self, col):
        """World y of the walkable surface of a column (top edge of its highest solid cell)."""
        for row in range(self.height):
            if self.solid(col, row):
                return self.y_of(row) + 0.5
        return None

    # ---- placing -------------------------------------------------------
    def add(self, obj):
        self.objects.append(scenefile.note(obj))
        return obj

    def coin(self, x, y, name="coin"):
        return self.add({"name": name, "tag": "coin", "position": [r2(x), r2(y)],
                         "sprite": {"image": "items/coin_0", "order": 5}, "animator": {"data": "coin"},
                         "colliders": [{"circle": 0.5, "trigger": true_()}]})

    def zone(self, name, x0, x1, y0, y1, active=True, children=None, tag=None):
        """A trigger area over [x0, x1] x [y0, y1]."""
        obj = {"name": name, "position": [r2((x0 + x1) / 2), r2((y0 + y1) / 2)],
               "colliders": [{"box": [r2(x1 - x0), r2(y1 - y0)], "trigger": True}]}
        if tag:
            obj["tag"] = tag
        if not active:
            obj["active"] = False
        if children:
            obj["children"] = children
        return self.add(obj)

    def hint_zone(self, x0, x1):
        """The stretch over which the hint is read: leaving it sends the hint off the screen."""
        zone = self.zone("hintZone", x0, x1, 0, self.height + 6)
        zone["components"] = {"HintZone": {"hint": "HintBox"}}
        return zone

    def fake_land(self, name, x0, x1, top, depth=None, active=True, tag="street", layer="Ground",
                  body=None, extra=None):
        """Land that looks like the rest over columns x0..x1 (cell centres) whose
        top cell sits at y = top - 0.5, reaching `depth` cells down."""
        depth = depth or int(round(top - 0.5)) + 1
        cx = (x0 + x1) / 2
        cy = top - depth / 2
        kids = []
        for i, x in enumerate(range(int(x0), int(x1) + 1)):
            for d in range(depth):
                sprite = "tiles/ground_top" if d == 0 else "tiles/ground_fill"
                kids.append({"name": f"{name}_{i}_{d}",
                             "position": [r2(x - cx), r2(top - 0.5 - d - cy)],
                             "sprite": {"image": sprite, "order": 0}})
        obj = {"name": name, "tag": tag, "layer": layer, "position": [r2(cx), r2(cy)],
               "colliders": [{"box": [r2(x1 - x0 + 1), r2(depth)], "friction": GROUND_FRICTION}],
               "children": kids}
        if body:
            obj["body"] = body
        if not active:
            obj["active"] = False
        if extra:
            obj.update(extra)
        return self.add(obj)

    def block(self, name, x, y, sprite, size=(1, 1), tag="street", layer="Ground", active=True, order=2,
              collider=None, extra=None):
        obj = {"name": name, "tag": tag, "layer": layer, "position": [r2(x), r2(y)],
               "sprite": {"image": sprite, "order": order},
               "colliders": [collider or {"box": [r2(size[0]), r2(size[1])], "friction": GROUND_FRICTION}]}
        if not active:
            hidden(obj, "pop")
        if extra:
            obj.update(extra)
        return self.add(obj)

    def tiled(self, name, x0, x1, y, sprite, tag="street", layer="Ground", active=True, height=1.0,
              offset_y=0.0, order=2, extra=None):
        """One solid row of equal tiles from x0 to x1 (cell centres), one box for all."""
        cx = (x0 + x1) / 2
        kids = [{"name": f"{name}_{i}", "position": [r2(x - cx), 0], "sprite": {"image": sprite, "order": order}}
                for i, x in enumerate(range(int(x0), int(x1) + 1))]
        obj = {"name": name, "tag": tag, "layer": layer, "position": [r2(cx), r2(y)],
               "colliders": [{"box": [r2(x1 - x0 + 1), r2(height)], "offset": [0, r2(offset_y)],
                              "friction": GROUND_FRICTION}],
               "children": kids}
        if not active:
            hidden(obj, "pop")
        if extra:
            obj.update(extra)
        return self.add(obj)

    def spikes(self, name, x0, x1, top, active=True):
        """A row of spikes standing on the surface at height `top`: deadly bodies."""
        cx = (x0 + x1) / 2
        kids = [{"name": f"{name}_{i}", "position": [r2(x - cx), 0], "sprite": {"image": "tiles/spikes", "order": 3}}
                for i, x in enumerate(range(int(x0), int(x1) + 1))]
        obj = {"name": name, "tag": "enemy", "layer": "Hazard", "position": [r2(cx), r2(top + 0.25)],
               "colliders": [{"box": [r2(x1 - x0 + 0.8), 0.36], "offset": [0, -0.05]}], "children": kids}
        if not active:
            hidden(obj, "spikes")
        return self.add(obj)

    def vanishing_land(self, zone_name, x0, x1, top, depth=None, zone_h=1.2):
        """Land over columns x0..x1 that rides on a zone: a director rule that
        removes the zone takes the land with it. The zone lies just over the
        surface, inside the land's columns, so a jump over it does not touch it."""
        land = self.fake_land(zone_name + "Land", x0, x1, top, depth=depth)
        self.objects.remove(land)
        zx, zy = (x0 + x1) / 2, top + zone_h / 2
        land["position"] = [r2(land["position"][0] - zx), r2(land["position"][1] - zy)]
        return self.zone(zone_name, x0 + 0.2, x1 - 0.2, top, top + zone_h, children=[land])

    def shelf_drop(self, zone_name, x0, x1, ground, xs, template="DropBox", height=11.5, prefix=None):
        """Hazards resting out of view on hidden shelves that ride on a zone:
        when a rule removes the zone the shelves go and they fall. Angry
        crates kill at any touch; stones only when they land on the head.
        Each rests on a ledge of its own, one unit higher than the one
        before, so no two land in the same physics step: side by side they
        would both hit a runner at once and take two lives for one trap.
        `prefix` names the hazards and shelves where several share a zone name."""
        prefix = prefix or zone_name
        zy = ground + 1.25
        zone = self.zone(zone_name, x0, x1, ground, ground + 2.5)
        lift = 1.7 if template == "Stone" else 0.5   # a stone's origin sits 1.2 above its block
        for i, x in enumerate(xs):
            h = height + i * self.SHELF_STEP
            zone.setdefault("children", []).append(
                {"name": f"{prefix}Shelf{i}" if i else prefix + "Shelf", "tag": "street", "layer": "Ground",
                 "position": [r2(x - (x0 + x1) / 2), r2(h - 0.25 - zy)],
                 "colliders": [{"box": [1.2, 0.5], "friction": GROUND_FRICTION}]})
            self.from_template(template, f"{prefix}Drop{i}", x, h + lift)
        return zone

    SHELF_STEP = 1.0

    # The lift's platform: 2.2 wide, 0.5 thick, kept 1.1 left of its gear.
    LIFT_CLEARANCE = 1.55

    def lift(self, name, x, bottom, top, speed):
        """A geared lift: the turning gear (the elevator) runs between two
        "limit" zones and keeps its platform 1.1 to its left, level with it.
        Its lowest stop is raised to clear a character standing on the land
        under the platform: coming down on one, it would press it into the
        ground. The character jumps on at the bottom."""
        under = [t for t in (self.ground_top(c) for c in range(int(round(x - 2.2)), int(round(x)) + 1))
                 if t is not None]
        if under:
            bottom = max(bottom, max(under) + self.LIFT_CLEARANCE)
        self.add({"name": f"{name}Platform", "tag": "street", "layer": "Ground", "position": [r2(x - 1.1), r2(bottom)],
                  "body": {"type": "kinematic"},
                  "sprite": {"image": "tiles/lift", "order": 3, "size": [2.2, 0.55]},
                  "colliders": [{"box": [2.2, 0.5], "friction": 0.8}]})
        self.add({"name": name, "position": [r2(x), r2(bottom)],
                  "body": {"type": "dynamic", "gravityScale": 0, "fixedRotation": True, "canSleep": False},
                  "sprite": {"image": "scenery/wheel", "order": 4, "size": [1.3, 1.3]},
                  "colliders": [{"circle": 0.3, "trigger": True}], "audio": {"volume": 1},
                  # The gear clanks as it turns back at a stop, heard when the lift is near.
                  "components": {"elevator": {"speed": speed, "angle": 3, "g": f"{name}Platform"},
                                 "ContactSound": {"clip": "lift", "tag": "limit", "zones": True,
                                                  "heardWithin": 9}}})
        for lim, y in (("Bottom", bottom - 0.6), ("Top", top + 0.45)):
            self.add({"name": f"{name}Limit{lim}", "tag": "limit", "position": [r2(x), r2(y)],
                      "colliders": [{"box": [0.8, 0.3], "trigger": True}]})

    def surface_under(self, col, y):
        """World y of the highest walkable surface of a column at or under y
        (under a ceiling the column's top is the ceiling's)."""
        for row in range(self.height):
            top = self.y_of(row) + 0.5
            if top <= y + 0.01 and self.solid(col, row) and not self.solid(col, row - 1):
                return top
        return None

    def dip_turns(self, name, x, y=None):
        """A "wall" trigger at each side of the dip or trench around column x
        (its floor the surface at or under y). A shallow dip's sides are the
        top cells of the land beside it, which are ground, and rolling boxes
        and red heads turn only at walls: without these they hop against the
        first side they meet and stay."""
        col = int(round(x))
        y = self.height if y is None else y
        floor = self.surface_under(col, y)
        lo, hi = col, col
        while self.surface_under(lo - 1, y) == floor:
            lo -= 1
        while self.surface_under(hi + 1, y) == floor:
            hi += 1
        for side, beside, edge in (("Left", lo - 1, lo - 0.5), ("Right", hi + 1, hi + 0.5)):
            if (self.surface_under(beside, y) or 0) <= floor:
                raise ValueError(f"{self.name}: the dip of {name} at x {x} has no step on its {side.lower()}")
            self.zone(f"{name}Turn{side}", edge - 0.15, edge + 0.15, floor, floor + 1.0, tag="wall")

    def dip_roller(self, name, x, y=2.0):
        """A rolling box hopping to and fro in the dip around column x."""
        self.dip_turns(name, x)
        return self.from_template("RollBox", name, x, y)

    def from_template(self, template, name=None, x=0, y=0, active=True, **keys):
        obj = {"template": template, "position": [r2(x), r2(y)]}
        if name:
            obj["name"] = name
        if not active and template in HAZARDS:
            hidden(obj, "drop" if y >= DROP_FROM else "pop")
        elif not active:
            obj["active"] = False
        obj.update(keys)
        return self.add(obj)

    def sprite(self, name, x, y, image, order=-5, **style):
        s = {"image": image, "order": order}
        s.update(style)
        obj = {"name": name, "position": [r2(x), r2(y)], "sprite": s}
        self.decor.append(scenefile.note(obj))
        return obj

    def tree(self, x):
        return self.sprite("tree", x, self.ground_top(int(x)) + 1.5, "scenery/tree", order=-6)

    def bush(self, x):
        return self.sprite("bush", x, self.ground_top(int(x)) + 0.5, "scenery/bush", order=-4)

    def fence(self, x):
        return self.sprite("fence", x, self.ground_top(int(x)) + 0.5, "scenery/fence", order=-4)

    def cloud(self, x, y, image="scenery/cloud_0"):
        return self.sprite("cloud", x, y, image, order=-20, color=[255, 255, 255, 230])

    def windmill(self, x):
        """Body standing on the land; the blades turn on the hub near its top."""
        hub = self.ground_top(int(x)) + 3.0 - 44 / 64
        obj = {"name": "windmill", "position": [r2(x), r2(hub)],
               "sprite": {"image": "scenery/windmill_body", "order": -8},
               "children": [{"name": "blades", "position": [0, 0], "sprite": {"image": "scenery/windmill_blades",
                                                                              "order": -7},
                             "components": {"WindMill": {}}}]}
        self.decor.append(scenefile.note(obj))
        return obj

    def wheel(self, x, y, angle=1.5, order=-3):
        obj = {"name": "wheel", "position": [r2(x), r2(y)], "sprite": {"image": "scenery/wheel", "order": order},
               "components": {"wheel": {"angle": angle}}}
        self.decor.append(scenefile.note(obj))
        return obj

    def look_entry(self):
        """The Look that `look` names."""
        if self.look not in LOOKS:
            raise ValueError(f"{self.name}: no look {self.look!r}; the looks are {', '.join(LOOKS)}")
        return LOOKS[self.look]

    def prop(self, x, image, order=-4, name="prop"):
        """One of the look's props standing on the land at column x."""
        props = self.look_entry().props
        if image not in props:
            raise ValueError(f"{self.name}: {image} is not a prop of the look {self.look!r}")
        top = self.ground_top(int(x))
        if top is None:
            raise ValueError(f"{self.name}: prop {image} at x {x} stands over a pit")
        return self.sprite(name, x, top + props[image] / 2, image, order=order)

    def sign(self, x):
        return self.sprite("sign", x, self.ground_top(int(x)) + 0.5, "tiles/sign", order=-2)

    # ---- output --------------------------------------------------------
    def _tiles(self):
        out = []
        for row in range(self.height):
            line = []
            for col in range(self.width):
                ch = self.cell(col, row)
                if ch == "#":
                    if self.solid(col, row - 1):
                        line.append("F")
                    else:
                        left, right = self.solid(col - 1, row), self.solid(col + 1, row)
                        line.append("L" if not left and right else "R" if left and not right else "T")
                elif ch == "B" and self._buried_crate(col, row):
                    line.append("F")
                elif ch in "WBw~=":
                    line.append(ch)
                else:
                    line.append(".")
            out.append("".join(line).rstrip(".") or ".")
        used = set("".join(out)) - {"."}
        legend = {ch: {"sprite": TILE_SPRITES[ch]} for ch in sorted(used)}
        return {"name": "land", "origin": [0, self.height - 1], "tileSize": 1, "sortingOrder": 0,
                "rows": out, "legend": legend}

    def _buried_crate(self, col, row):
        """Whether a crate cell lies in the earth: its row of crates meets
        earth on either side. Crate stacks are drawn from the map's bottom,
        so only their part above the ground should show as crates."""
        for step in (-1, 1):
            c = col
            while 0 <= c < self.width and self.cell(c, row) == "B":
                c += step
            if 0 <= c < self.width and self.cell(c, row) == "#":
                return True
        return False

    def _colliders(self):
        objs = []
        # Tops: one box per run of top cells of one kind in a row.
        top = [[False] * self.width for _ in range(self.height)]
        for row in range(self.height):
            col = 0
            while col < self.width:
                if not (self.solid(col, row) and not self.solid(col, row - 1)):
                    col += 1
                    continue
                tag = SOLID[self.cell(col, row)]
                end = col
                while (end < self.width and self.solid(end, row) and not self.solid(end, row - 1)
                       and SOLID[self.cell(end, row)] == tag):
                    top[row][end] = True
                    end += 1
                n = len(objs)
                objs.append({"name": f"land{n}", "tag": tag, "layer": "Ground",
                             "position": [r2((col + end - 1) / 2), r2(self.y_of(row))],
                             "colliders": [{"box": [end - col, 1], "friction": GROUND_FRICTION}]})
                col = end
        # Insides and sides: greedy rectangles of the remaining solid cells.
        done = [[False] * self.width for _ in range(self.height)]
        for row in range(self.height):
            for col in range(self.width):
                if done[row][col] or top[row][col] or not self.solid(col, row):
                    continue
                end = col
                while end < self.width and self.solid(end, row) and not top[row][end] and not done[row][end]:
                    end += 1
                bottom = row
                while True:
                    nxt = bottom + 1
                    if nxt >= self.height:
                        break
                    if all(self.solid(c, nxt) and not top[nxt][c] and not done[nxt][c] for c in range(col, end)):
                        bottom = nxt
                    else:
                        break
                for r in range(row, bottom + 1):
                    for c in range(col, end):
                        done[r][c] = True
                n = len(objs)
                h = bottom - row + 1
                objs.append({"name": f"land{n}", "tag": "wall", "layer": "Wall",
                             "position": [r2((col + end - 1) / 2), r2(self.y_of(row) - (h - 1) / 2)],
                             "colliders": [{"box": [end - col, h], "friction": 0}]})
        return objs

    def highest_top(self):
        """World y of the highest surface the character can stand on: map
        columns and placed solid ground, walls and crates."""
        # Columns solid up to the map's top are its end walls, not a ledge.
        tops = [t for t in (self.ground_top(c) for c in range(self.width))
                if t is not None and t < self.y_of(0) + 0.5]
        for o in self.objects:
            if o.get("layer") != "Ground" or o.get("active") is False:
                continue
            for c in o.get("colliders", []):
                if "box" in c and not c.get("trigger"):
                    off = c.get("offset", [0, 0])[1]
                    tops.append(o["position"][1] + off + c["box"][1] / 2)
        return max(tops)

    def camera_limits(self):
        """The camera's limits, with the upper one raised where the level
        reaches higher: a held jump from the highest surface (the head some
        5.6 above it) must stay inside the view, and no higher: the higher
        the camera may go, the longer a fall from there hides its landing..."""
        cam = dict(self.camera)
        half = self.view_height / 2
        if cam.get("YMin"):
            # ...and the lower one lowered so a unit under the lowest floor
            # (a trench, a pond's bottom) stays in view, but never so low
            # that the view passes the map's bottom edge (the bottom row's
            # tiles reach 0.5 under y = 0) and the backdrop shows under it.
            tops = [t for t in (self.ground_top(c) for c in range(self.width)) if t is not None]
            lowest = min(cam["YMinValue"], min(tops) - 1.0 + half - 0.05)
            cam["YMinValue"] = r2(max(lowest, half - 0.5))
        if cam.get("YMax"):
            top = self.reach if self.reach is not None else self.highest_top()
            # The view's top a little over the jumping head.
            cam["YMaxValue"] = r2(max(cam["YMaxValue"], top + 5.725 - half))
        return cam

    def scene(self):
        look = self.look_entry()
        sx, sy = self.start
        # Half the view's width on a 16:9 screen: the camera keeps inside the map.
        half_w = r2(self.view_height * 8 / 9)
        cam_x = max(half_w, sx)
        director = {self.director: self.director_fields}
        mc = {"template": "MC", "position": [r2(sx), r2(sy)],
              "components": dict({"EatCoin": {"yourScore": "ScoreText", "yourLife": "LifeText"},
                                  "Completed": {"pnlNextLv": "CompletedPanel", "star1": "Star1", "star2": "Star2",
                                                "star3": "Star3", "myInterstitialAds": "Ads"}}, **director)}
        cam = {"CameraCtrl": dict({"player": "MC", "smoothTime": 0.15, "XMin": True, "XMinValue": half_w,
                                   "XMax": True, "XMaxValue": r2(self.width - 0.5 - half_w)}, **self.camera_limits())}
        camera = {"name": "Main Camera", "position": [r2(cam_x), r2(cam["CameraCtrl"]["YMinValue"]), -10],
                  "components": cam}
        if look.sky:
            # Clouds and birds come in 10 ahead of the spawner: put it so that
            # is the view's right edge, however wide the view.
            camera["children"] = [{"name": "SkySpawner", "position": [r2(half_w - 10) or 0, 1.2],
                                   "components": {"EffectCloud": {"cloud1": "Cloud1", "cloud2": "Cloud2",
                                                                  "bird": "Bird", "minTime": 3, "maxTime": 7}}}]
        goal_top = self.ground_top(int(self.goal_x))
        goal = {"name": f"Win{self.number}", "tag": "win", "position": [r2(self.goal_x), r2(goal_top + 1)],
                "sprite": {"image": "tiles/goal", "order": 4}, "colliders": [{"box": [0.8, 2]}]}
        flag = {"name": "flag", "position": [r2(self.goal_x + 1.2), r2(goal_top + 1)],
                "sprite": {"image": "tiles/flag", "order": -2}}
        kill = {"name": "LimitDie", "position": [r2(self.width / 2), -1.2],
                "colliders": [{"box": [self.width + 40, 2], "trigger": True}], "components": {"LimitDie": {}}}
        objects = [camera, mc]
        if self.hint:
            en, ko = (ui_text(name, text, "top", (0, 96), (900, 50), 28, WHITE)
                      for name, text in zip(("HintUK", "HintKorea"), self.hint))
            # Both ride in one box, so a zone (hint_zone) can send the pair away.
            box = {"name": "HintBox", "ui": en.pop("ui"), "children": [en, ko]}
            del ko["ui"]
            objects.append(box)
        # The canvas brings the HUD texts, the panels and "Ads", the goal's
        # advert; it comes after the hints so its panels are drawn over them.
        objects.append({"template": "LevelCanvas"})
        objects += self.decor + [flag, goal, kill] + self.objects + self._colliders()
        if look.tint:
            for o in self.decor:
                look.shade(o)
        s = {
            "settings": {"camera": "Main Camera", "viewHeight": self.view_height, "background": look.background,
                         "parallax": look.parallax, "music": look.music},
            "tiles": [self._tiles()],
            "objects": objects,
        }
        # The map and the land built by the helpers (fake land, tiled rows)
        # wear the look's tile set.
        rename_images(s, look.images())
        return s

    def write(self, source, generator="tools/levels/build.py"):
        """Writes the scene; `source` is the level's file here, whose lines
        the objects' comments name."""
        path = os.path.join(GAME, "scenes", self.name + ".json")
        own = [os.path.join(HERE, source)]
        return scenefile.write(
            path, self.scene(),
            [f"Generated by {generator} from tools/levels/{source}; edit that file, not this."],
            sources=own, origin=scenefile.place(self.made_at, own))


# Canvas texts and images of the level and stage scenes, in the screens'
# colours. They keep every key written out, as these scenes always have.
def ui_text(name, text, anchor, offset, size, font, color=None, active=True, bold=True):
    """A text on the canvas: `offset` in canvas pixels from the `anchor`,
    `size` its box, `font` its size."""
    obj = {"name": name, "ui": {"anchor": anchor, "offset": list(offset), "size": list(size)},
           "text": {"text": text, "size": font, "bold": bold, "color": list(color or INK)}}
    if not active:
        obj["active"] = False
    return scenefile.note(obj, skip=1)


def ui_image(name, image, anchor, offset, size, active=True, children=None, color=None):
    img = {"image": image}
    if color:
        img["color"] = color
    obj = {"name": name, "ui": {"anchor": anchor, "offset": list(offset), "size": list(size)}, "image": img}
    if not active:
        obj["active"] = False
    if children:
        obj["children"] = children
    return scenefile.note(obj, skip=1)


def rename_images(node, names):
    """Swaps every image a scene (or a part of one) names, in sprites and
    tile legends alike, for its stand-in in `names`."""
    if isinstance(node, dict):
        for k, v in node.items():
            if k in ("image", "sprite") and isinstance(v, str) and v in names:
                node[k] = names[v]
            else:
                rename_images(v, names)
    elif isinstance(node, list):
        for v in node:
            rename_images(v, names)


def true_():
    return True


# A "?" crate's mark, as its child: it goes when the crate goes.
MARKED = {"children": [{"name": "mark", "position": [0, 0],
                        "sprite": {"image": "ui/icon_help", "order": 3, "size": [0.6, 0.6]}}]}
