"""Level 3, "Stone Hills": stones fall from the sky, and one of them is the
way on.

The first pair of stones crushes a runner; the one that drops into the pit
lands in a help zone that lays a bridge over the wide pit after it. A row of
stones falls on the next stretch, a coin waits on a crate tower, a crate
blows up, and a tall pillar at the edge of a pit topples into a bridge once
the character bumps it. Then a second stretch: a bridge with a rotten middle,
a stone dropped on the run ahead, a second pillar, stones hidden above a
terrace, a pond that drowns and a row of stepping pads over a pit, one of
them rotten.
"""

from leveltools import Level
from mapgrid import Grid

W = 318
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 21, 3)
g.water(22, 24)                  # the stone "Trap1" falls in here
g.land(25, 29, 3)
g.water(30, 39)                  # bridged once "Trap1" has arrived
g.land(40, 59, 3)
g.land(60, 61, 6, "B")           # crate tower with a coin on top
g.land(62, 79, 3)
g.water(80, 86)                  # bridged by the toppled pillar
g.land(87, 107, 3)
g.land(96, 99, 5)
g.water(108, 111)
g.land(112, 151, 3)
g.water(152, 167)                # under the bridge with the rotten middle
g.land(168, 199, 3)
g.water(200, 206)                # bridged by the second pillar
g.land(207, 223, 3)
g.land(224, 225, 4)              # stairs up to a terrace where stones wait above the sky
g.land(226, 250, 5)
g.land(251, 258, 3)
g.land(259, 265, 1)              # a pond: the water is only drawn, the bottom drowns
g.fill(259, 265, 1, 1, "=")
g.fill(259, 265, 2, 2, "~")
g.land(266, 276, 3)
g.water(277, 297)                # stepping pads, the middle one rotten
g.land(283, 285, 3)
g.land(292, 294, 3)
g.land(298, W - 3, 3)
g.land(W - 2, W - 1, 16, "W")

L = Level("level3", "TrapLevel3", g.rows(), start=(4, 2.99), goal_x=W - 8)

L.look = "stone"
# The pillars' tops are out of reach (bumped, they topple): the crate tower
# is the highest the character stands, so the camera stays low enough to
# show the ground under a jump off the terrace.
L.reach = 5.5
for x in (8, 45, 92, 129, 172, 212, 250, 303):   # none in front of spikes
    L.prop(x, "props/stone_menhir", order=-6)
for x in (14, 25.5, 64, 118, 148, 185, 255, 270, 308):   # clear of where stones land
    L.prop(x, "props/stone_boulder")
L.wheel(133, 3.5, angle=2, order=-3)
for x, y, img in ((10, 13, "scenery/cloud_0"), (40, 12, "scenery/cloud_2"), (75, 13.5, "scenery/cloud_1"),
                  (110, 12.5, "scenery/cloud_0"), (165, 13, "scenery/cloud_1"), (215, 12.5, "scenery/cloud_2"),
                  (265, 13.5, "scenery/cloud_0"), (300, 12.5, "scenery/cloud_1")):
    L.cloud(x, y, img)

# 1. Two stones fall; the one over the pit is named "Trap1", and where it
#    lands a help zone lays the bridge over the wide pit.
L.zone("activetrap1", 17, 18.5, 2.5, 5.0)
L.from_template("Stone", "Trap1", 23, 13.2, active=False)
L.from_template("Stone", "stone12", 27, 13.8, active=False)
L.add({"name": "helpzone", "position": [23, 1.0], "colliders": [{"box": [2.6, 1.4], "trigger": True}],
       "components": {"helplv3": {"helplv31": "bridge"}}})
L.tiled("bridge", 30, 39, 2, "tiles/wood", active=False)
L.coin(34.5, 3.3)

# 2. A row of stones over the next stretch.
L.zone("activetrap2", 44, 45.5, 2.5, 5.0)
L.add({"name": "stoneRow", "position": [51, 0], "active": False,
       "children": [dict({"template": "Stone", "name": f"rowStone{i}", "position": [dx, 13 + i * 0.7]})
                    for i, dx in enumerate((-1, 1, 3))]})
L.coin(51, 6.6)

# 3. A coin on the crate tower, taken by a zone of the same name.
L.coin(60.5, 6.9, name="boxcoin")

# 4. A crate that the "troll2" zone takes with it when it is switched off,
#    leaving a blast in its place.
L.zone("troll2", 66, 67.4, 2.5, 4.6,
       children=[{"name": "crate", "tag": "box", "layer": "Ground", "position": [2.3, -0.55],
                  "sprite": {"image": "tiles/box", "order": 2}, "colliders": [{"box": [1, 1], "friction": 0.6}]}])
L.from_template("Blast", "trapBoom", 69, 3.2, active=False)

# 5. A pillar on the edge of a pit, held upright until the character bumps it.
#    It leans over the pit on its bottom corner; once free it topples across.
L.add({"name": "troll1", "tag": "street", "layer": "Ground", "position": [79.54, 7.01], "rotation": -10,
       "body": {"type": "dynamic", "fixedRotation": True, "mass": 2, "angularDamping": 0.5},
       "colliders": [{"box": [0.9, 9], "friction": 0.9}],
       "children": [{"name": f"pillar_{i}", "position": [0, i - 4], "sprite": {"image": "tiles/wall", "order": 2}}
                    for i in range(9)]})
L.coin(83.5, 5.5)
L.spikes("pillarSpikes", 73, 74, 2.5)   # jumped on the way: the jump itself bumps the pillar

# 6. A last gap of the first stretch.

# 7. A bridge whose middle rides on a "boxcoin" zone, which the director
#    only removes: the rotten planks fall. Jump them; a coin above.
L.tiled("bridgeA", 152, 157, 2, "tiles/wood")
L.tiled("bridgeB", 163, 167, 2, "tiles/wood")
rotten = L.tiled("rotten", 158, 162, 2, "tiles/wood")
L.objects.remove(rotten)
rotten["position"] = [0, -0.6]
L.zone("boxcoin", 158.2, 161.8, 2.5, 3.7, children=[rotten])
L.coin(160, 6.2)

# 8. A second pillar, the same rule on a body of the same name.
L.add({"name": "troll1", "tag": "street", "layer": "Ground", "position": [199.54, 7.01], "rotation": -10,
       "body": {"type": "dynamic", "fixedRotation": True, "mass": 2, "angularDamping": 0.5},
       "colliders": [{"box": [0.9, 9], "friction": 0.9}],
       "children": [{"name": f"pillarB_{i}", "position": [0, i - 4], "sprite": {"image": "tiles/wall", "order": 2}}
                    for i in range(9)]})

# 9. Stones rest on a shelf above the sky that rides on a "boxcoin" zone at
#    the top of the stairs; a row of them comes down one after another
#    right where a runner is. Stop on the zone, let them fall, then walk
#    over them.
L.shelf_drop("boxcoin", 229, 230.5, 4.5, tuple(233.5 + i for i in range(8)), template="Stone", height=15)

# 9b. Plain spikes, a dropped stone and a crate on the long flat runs of the
#     second stretch.
L.spikes("spikesFlatA", 124, 125, 2.5)
L.spikes("spikesFlatB", 140, 140, 2.5)
# A stone comes down on the run ahead, well in front of a runner: hop it.
L.shelf_drop("boxcoin", 170, 171.5, 2.5, (182,), template="Stone", height=15, prefix="runStone")
L.block("flatCrate", 195, 3, "tiles/box", tag="box")   # its hop carries into the second pillar
L.spikes("spikesFlatD", 214, 215, 2.5)
L.spikes("spikesTerrace", 246, 246, 4.5)

# 10. A pond: entering the water ("water") and then its bottom ("waterDie")
#     drowns. Jump over it.
L.zone("pondSurface", 259, 266, 1.6, 2.4, tag="water")
L.zone("pondBottom", 259, 266, 0.5, 1.2, tag="waterDie")

# 11. Three stepping pads over a pit; the middle one rides on a "boxcoin"
#     zone and falls when landed on. Jump from the first pad over it to the
#     third; the last coin hangs above it.
L.vanishing_land("boxcoin", 288, 289, 2.5)
L.coin(288.5, 7.0)

L.director_fields = {"trap1": "Trap1", "trap12": "stone12", "trap2": "stoneRow", "troll1": "troll1",
                     "troll21": "trapBoom"}
