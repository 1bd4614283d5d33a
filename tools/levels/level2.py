"""Level 2, "Crate Valley": things fall from the sky and crates are not what
they seem.

A wooden gate that opens by itself onto a bridge, a red head dropped in
front of the character, a coin above a crate bridge that takes the bridge
away, spikes springing up, an angry crate dropped from above (stompable),
and two more red heads just before the goal.
"""

from leveltools import Level
from mapgrid import Grid

W = 150
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 26, 3)
g.water(27, 36)                 # under the bridge that the gate opens onto
g.land(37, 50, 3)
g.land(51, 54, 4)
g.water(55, 61)                 # under the crate bridge of the coin trap
g.land(62, 66, 4)
g.land(67, 90, 3)
g.land(91, 98, 6)
g.water(99, 103)
g.land(104, 112, 6)
g.land(113, 116, 4)
g.land(117, W - 3, 3)
g.land(W - 2, W - 1, 16, "W")

L = Level("level2", "TrapLevel2", g.rows(), start=(4, 2.99), goal_x=142)

L.windmill(9)
L.tree(15)
L.bush(20)
L.windmill(44)
L.fence(69)
L.tree(78)
L.bush(107)
L.windmill(120)
L.tree(136)
L.wheel(52.5, 5.2, angle=1.2, order=-9)
for x, y, img in ((14, 12.5, "scenery/cloud_1"), (48, 13, "scenery/cloud_0"), (83, 12, "scenery/cloud_2"),
                  (118, 13.5, "scenery/cloud_1")):
    L.cloud(x, y, img)

# 1. A wooden gate closes the way; walking up to it swaps it for a bridge.
L.tiled("woodlock", 26, 26, 7, "tiles/wood", tag="wall", layer="Wall", height=9, offset_y=0,
        extra={"children": [{"name": f"woodlock_{i}", "position": [0, i - 4],
                             "sprite": {"image": "tiles/wood", "order": 2}} for i in range(9)]})
L.zone("box1", 22.5, 25.4, 2.5, 5.0)
L.tiled("wood", 27, 36, 2, "tiles/wood", active=False)
L.coin(31.5, 3.3, name="troll1")     # a coin the director only removes

# 2. A red head dropped in front of the character.
L.zone("box2", 41, 42.5, 2.5, 5.0)
L.from_template("RedHead", "troll2", 47, 11, active=False)

# 3. A coin over a bridge of crates: taking it takes the crates away.
L.tiled("destroybox", 55, 61, 3, "tiles/box", tag="box")
L.coin(58, 7.6, name="cointrap")

# 4. Spikes spring up from the ground.
L.zone("box3", 67.6, 68.8, 2.5, 5.0)
L.spikes("troll3", 71, 72, 2.5, active=False)
L.coin(72, 6.2)

# 5. An angry crate dropped from above: jump on it.
L.zone("Activebox", 80, 81.5, 2.5, 5.0)
L.from_template("DropBox", "angryCrate", 85, 11, active=False)
L.coin(89, 3.3)

# 6. A gap on the high ground.
L.coin(101, 8.6)

# 7. Two red heads dropped before the goal.
L.coin(120, 3.3)
L.zone("trap", 124, 125.5, 2.5, 5.0)
L.from_template("RedHead", "redA", 130, 11, active=False)
L.from_template("RedHead", "redB", 135, 12, active=False)

L.director_fields = {"wood": "wood", "woodlock": "woodlock", "troll2": "troll2", "troll3": "troll3",
                     "Activebox": "angryCrate", "destroybox": "destroybox", "trap1": "redA", "trap2": "redB",
                     "trap3": None, "trap4": None}
