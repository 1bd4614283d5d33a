"""Level 5, "Last Run": everything the first four levels taught, and help
that only shows up when the character has earned it.

Stones on the first stretch, a coin at the edge of a wide pit that lays the
bridge, a red head dropped before a crate pile, stepping stones that appear
over a bed of spikes, three bushes that turn out to be bombs, and a last stretch where angry
crates wait above the sky, a rolling box patrols between two crate stacks and
the ground under the last coin falls away.
"""

from leveltools import Level
from mapgrid import Grid

W = 320
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 30, 3)
g.water(31, 42)                  # bridged by the coin at its edge
g.land(43, 60, 3)
g.land(61, 63, 5, "B")           # crate pile the red head turns at
g.land(64, W - 3, 3)
g.land(228, 229, 5, "B")         # crate stacks; a rolling box between them
g.land(236, 237, 5, "B")
g.water(269, 274)                # under land that falls away
g.fill(269, 274, 1, 2, ".")
g.land(W - 2, W - 1, 16, "W")

L = Level("level5", "TrapLevel5", g.rows(), start=(4, 2.99), goal_x=W - 8)

L.tree(7)
L.windmill(26)
L.bush(46)
L.tree(57)
L.windmill(68)
L.fence(88)
L.tree(118)
L.windmill(128)
L.wheel(135, 3.2, angle=2.5, order=-3)
L.tree(165)
L.fence(190)
L.windmill(215)
L.tree(255)
L.windmill(290)
L.bush(302)
for x, y, img in ((12, 12.5, "scenery/cloud_2"), (45, 13.5, "scenery/cloud_0"), (78, 12.5, "scenery/cloud_1"),
                  (112, 13.5, "scenery/cloud_0"), (140, 12.5, "scenery/cloud_2"), (185, 13, "scenery/cloud_1"),
                  (240, 13.5, "scenery/cloud_0"), (290, 12.5, "scenery/cloud_2")):
    L.cloud(x, y, img)

# 1. Stones on the first stretch.
L.zone("trap15", 12, 13.5, 2.5, 5.0)
L.add({"name": "stones15", "position": [19, 0], "active": False,
       "children": [{"template": "Stone", "name": f"stone15_{i}", "position": [dx, 13 + i * 0.6]}
                    for i, dx in enumerate((-0.5, 2))]})
L.coin(20, 6.6, name="s3")            # a coin the director only removes

# 2. The coin at the pit's edge lays the bridge.
L.coin(29.6, 3.3, name="s2")
L.tiled("help1", 31, 42, 2, "tiles/wood", active=False)

# 3. A red head dropped before the crate pile.
L.zone("trap25", 47, 48.5, 2.5, 5.0)
L.from_template("RedHead", "red25", 53, 11, active=False)
L.coin(56, 3.3)

# 4. A bed of spikes; a zone before it brings two stepping stones.
L.spikes("spikebed", 76, 85, 2.5)
L.zone("trap151", 72, 73.5, 2.5, 5.0)
L.tiled("help2", 78, 79, 4, "tiles/stone", active=False)
L.tiled("help3", 82, 83, 5, "tiles/stone", active=False)
L.coin(80.5, 9.3)

# 5. Three bushes that are bombs.
# Every blast is named "trapBoom" (the name is what kills), so each waits
# under a parent of its own that the director's reference names.
for zone, holder, x in (("trap35", "Bomb35", 92), ("trap351", "Bomb351", 101), ("trap352", "Bomb352", 110)):
    # The bush rides on its zone, so it goes when the zone is removed.
    L.zone(zone, x, x + 1.3, 2.5, 4.2,
           children=[{"name": f"{holder}Bush", "position": [1.95, -0.35], "sprite": {"image": "scenery/bush",
                                                                                     "order": 6}}])
    L.add({"name": holder, "position": [x + 2.6, 3.2],
           "children": [{"template": "Blast", "name": "trapBoom", "position": [0, 0], "active": False}]})

# 6. Angry crates rest on a shelf above the sky that rides on an "s3" zone,
#    which the director only removes. Walk in, let them fall, jump over.
L.shelf_drop("s3", 202, 203.5, 2.5, (208.2, 209.2, 210.2))
L.coin(206.5, 6.8)

# 7. A rolling box patrols between two crate stacks: jump from stack to stack.
L.from_template("RollBox", "patrol", 232, 3.0)

# 8. Land over a pit that rides on another "s3" zone, under the last coin.
L.vanishing_land("s3", 269, 274, 2.5)
L.coin(271.5, 6.8)

L.director_fields = {"trap15": "stones15", "trap25": "red25", "s2": None, "s3": None,
                     "help1": "help1", "help2": "help2", "help3": "help3",
                     "trap35a": "Bomb35/trapBoom", "trap351a": "Bomb351/trapBoom", "trap352a": "Bomb352/trapBoom"}
