"""Finds scenery that gets in the way of play in built level scenes: a prop,
tree, fence or windmill drawn over spikes or a hazard, or standing where a
hidden hazard drops; scenery whose foot hangs over a pit (it stays when land
that lies gives way); a coin inside solid land.

    python3 tools/levels/clutter.py [SCENE...]     (default: every level)

Prints one line per problem and exits 1 if there is any. Bombs disguised as
scenery are traps, not clutter: a blast is no hazard here.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.normpath(os.path.join(HERE, "..", "..", "game"))
LEVELS = [f"level{n}" for n in range(1, 11)] + ["2Level1", "2Level2", "2Level3"]

SCENERY = re.compile(r"^(scenery/(tree|bush|fence|windmill_body)|props/|canyon/(cactus|boulder)$|tiles/sign$)")
HAZARDS = {"DropBox", "RedHead", "RollBox", "Stone", "RamBox", "RamBoxLoose", "Truck"}
FALLING = {"DropBox", "Stone"}
SOLID_TAGS = {"street", "wall", "box"}
SOLID_TILES = set("TLRFWBw")


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.loads(re.sub(r"^\s*//.*$", "", f.read(), flags=re.M))


class Art:
    """Image sizes and pivots, in world units."""

    def __init__(self, game=GAME):
        manifest = read_json(os.path.join(game, "art", "manifest.json"))
        ppu = manifest["pixels_per_unit"]
        self.images = {}
        for im in manifest["images"]:
            w, h = im["w"] / ppu, im["h"] / ppu
            px, py = (p / ppu for p in im.get("pivot", (im["w"] / 2, im["h"] / 2)))
            self.images[im["file"].rsplit(".", 1)[0]] = (w, h, px, py)

    def rect(self, sprite, x, y):
        """The sprite's box (x0, y0, x1, y1) drawn at (x, y)."""
        w, h, px, py = self.images.get(sprite["image"], (1, 1, 0.5, 0.5))
        if "size" in sprite:
            sx, sy = sprite["size"][0] / w, sprite["size"][1] / h
            w, h, px, py = w * sx, h * sy, px * sx, py * sy
        return (x - px, y + py - h, x - px + w, y + py)


def overlaps(a, b, margin=0.05):
    return a[0] < b[2] - margin and b[0] < a[2] - margin and a[1] < b[3] - margin and b[1] < a[3] - margin


def placed(objects, templates):
    """(object with its template filled in, world x, y, the top-level object
    it belongs to or None when it is one itself) for every object and child."""
    out = []

    def walk(o, px, py, top):
        full = dict(templates.get(o.get("template"), {}), **o)
        x, y = px + full.get("position", [0, 0])[0], py + full.get("position", [0, 0])[1]
        out.append((full, x, y, top))
        for child in full.get("children") or []:
            walk(child, x, y, top or full)

    for o in objects:
        walk(o, 0, 0, None)
    return out


def solid_boxes(o, x, y):
    """(x0, y0, x1, y1) of each solid box collider of `o` placed at (x, y)."""
    out = []
    for c in o.get("colliders") or []:
        if "box" in c and not c.get("trigger"):
            (w, h), (ox, oy) = c["box"], c.get("offset", (0, 0))
            out.append((x + ox - w / 2, y + oy - h / 2, x + ox + w / 2, y + oy + h / 2))
    return out


def problems(scene, templates, art, name="scene"):
    objs = placed(scene["objects"], templates)
    scenery, hazards, coins, solids = [], [], [], []
    for o, x, y, top in objs:
        sprite = o.get("sprite")
        if sprite and top is None and SCENERY.match(sprite.get("image", "")) and not o.get("colliders"):
            scenery.append((sprite["image"], x, art.rect(sprite, x, y)))
        template = o.get("template") if top is None else None
        if o.get("layer") == "Hazard" and o.get("tag") == "enemy" and o.get("children"):
            # a row of spikes: its tiles' box
            xs = [x + c["position"][0] for c in o["children"]]
            hazards.append((o["name"], (min(xs) - 0.5, y - 0.5, max(xs) + 0.5, y + 0.5)))
        elif template in HAZARDS:
            r = art.rect(o["sprite"], x, y) if o.get("sprite", {}).get("image") else (x - 0.5, y - 0.5, x + 0.5, y + 0.5)
            if template in FALLING or o.get("active") is False:
                r = (r[0], -100, r[2], r[3])   # it comes down: the column under it
            hazards.append((o.get("name", template), r))
        if o.get("tag") == "coin":
            coins.append((o.get("name", "coin"), x, y))
        if o.get("tag") in SOLID_TAGS and o.get("active") is not False:
            solids += [(o["name"], r) for r in solid_boxes(o, x, y)]
    found = []
    for image, sx, sr in scenery:
        for hname, hr in hazards:
            if overlaps(sr, hr):
                found.append(f"{name}: {image} at x {sx:g} stands over or under the hazard {hname}")
    tiles = scene["tiles"][0]
    rows, top_row = tiles["rows"], tiles["origin"][1]

    def land(col, y):
        r = top_row - y
        return 0 <= r < len(rows) and 0 <= col < len(rows[r]) and rows[r][col] in SOLID_TILES

    for image, sx, sr in scenery:
        foot = round(sr[1] - 0.5)
        # the cells under the middle of its foot; a sprite's edge may overhang
        hanging = [c for c in range(round(sr[0] + 0.5), round(sr[2] - 0.5) + 1) if not land(c, foot)]
        if hanging:
            found.append(f"{name}: {image} at x {sx:g} hangs over a pit (columns {hanging[0]}-{hanging[-1]})")
    for cname, cx, cy in coins:
        for sname, r in solids:
            if overlaps((cx - 0.3, cy - 0.3, cx + 0.3, cy + 0.3), r, 0):
                found.append(f"{name}: the coin {cname} at ({cx:g}, {cy:g}) is inside {sname}")
    return found


def templates_of(game=GAME):
    folder = os.path.join(game, "templates")
    return {f[:-5]: read_json(os.path.join(folder, f)) for f in os.listdir(folder) if f.endswith(".json")}


def main(argv):
    art, templates = Art(), templates_of()
    found = []
    for scene in argv or LEVELS:
        found += problems(read_json(os.path.join(GAME, "scenes", scene + ".json")), templates, art, scene)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
