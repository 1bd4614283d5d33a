"""Level 10, "Ember Run": the chapter's last level, under a red sky, before
the way to the boss.

Spikes springing up, a coin on a crate tower, a coin that drops an angry
crate, red heads in a trench, three more enemies dropped in a row, a bush
that is a bomb, stones over a terrace, land that goes when stepped on, a
long bridge that falls when either end is stepped on, and a bed of spikes
that only the last coin lays stepping stones over.
"""

from leveltools import Level
from mapgrid import Grid
from roadtools import ram_box

W = 300
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, W - 3, 3)
g.land(30, 31, 5, "B")            # the crate tower with a coin on top
g.fill(68, 72, 2, 2, ".")         # the red heads' trench
g.fill(124, 128, 2, 2, ".")       # a second trench
g.land(170, 195, 5)               # the terrace under the stones
g.pit(134, 137)                   # a pit under land that goes, on the way to the bomb bush
g.fill(205, 208, 0, 2, ".")       # a pit under land that goes
g.water(205, 208)
g.fill(224, 236, 0, 2, ".")       # the pit under the long bridge
g.water(224, 236)
g.fill(262, 273, 0, 2, ".")       # the spike bed's pit
g.land(W - 2, W - 1, 16, "W")

L = Level("level10", "TrapLevel10", g.rows(), start=(4, 2.99), goal_x=W - 8, look="ember")

L.tree(8)
L.windmill(26)
L.fence(40)
L.tree(83)
L.bush(96)
L.windmill(140)                    # clear of the pit before the bomb bush
L.tree(160)
L.fence(200)
L.tree(217)
L.windmill(240)                    # clear of the ramming box past the bridge
L.tree(278)
for x, y, img in ((20, 12.5, "scenery/cloud_2"), (90, 13, "scenery/cloud_0"), (170, 12.5, "scenery/cloud_1"),
                  (250, 13.5, "scenery/cloud_0")):
    L.cloud(x, y, img)

# 1. Spikes spring up just past the zone: jump from before it.
L.zone("trap1", 16, 17.5, 2.5, 5.0)
L.spikes("spikes1", 20, 21, 2.5, active=False)
L.coin(15.8, 7.4)

# 2. A coin on the crate tower that the director only removes.
L.coin(30.6, 6.7, name="boxcoin1")

# 3. A coin with a zone around it that drops an angry crate ahead; the zone
#    stays and drops it again if the crate is ever switched off.
L.coin(45, 3.3)
L.zone("cointrap2", 44.2, 45.8, 2.5, 4.5)
L.from_template("DropBox", "crate2", 50, 11, active=False)

# 4. Two red heads drop into the trench ahead.
L.zone("trap2", 60, 61.5, 2.5, 5.0)
L.from_template("RedHead", "red2a", 69, 11, active=False)
L.from_template("RedHead", "red2b", 71.5, 12, active=False)
L.dip_turns("trench2", 70)

# 5. Three enemies in a row: an angry crate, a stone, a red head in a trench.
L.zone("e1", 86, 87.5, 2.5, 5.0)
L.from_template("DropBox", "enemyE1", 93, 11, active=False)
L.zone("e3", 101, 102.5, 2.5, 5.0)
L.from_template("Stone", "stoneE2", 108, 12.5, active=False)
L.zone("e5", 116, 117.5, 2.5, 5.0)
L.from_template("RedHead", "redE3", 126, 11, active=False)
L.dip_turns("trenchE3", 126)
L.coin(123.2, 7.4)
L.spikes("trenchSpikes", 79, 80, 2.5)    # between the red heads' trench and the row of three
# The road to the bomb bush gives way under a walker, as it does again past the terrace.
L.vanishing_land("secret2", 134, 137, 2.5, zone_h=0.6)

# 6. A bush that is a bomb. Walk in slowly and wait.
L.zone("n1", 145, 146.3, 2.5, 4.2,
       children=[{"name": "bombN1Bush", "position": [1.95, -0.35], "sprite": {"image": "scenery/bush", "order": 6}}])
L.add({"name": "bombN1", "position": [147.6, 3.2],
       "children": [{"template": "Blast", "name": "trapBoom", "position": [0, 0], "active": False}]})

# 6b. Embers have left spikes on the way to the terrace.
L.spikes("emberSpikes", 157, 158, 2.5)

# 7. Stones over the terrace.
L.zone("secret", 176, 177.5, 4.5, 7.0)
L.add({"name": "stones3", "position": [0, 0], "active": False,
       "children": [{"template": "Stone", "name": "stone3", "position": [181, 13.5]}]})
L.add({"name": "stones31", "position": [0, 0], "active": False,
       "children": [{"template": "Stone", "name": "stone31", "position": [183.5, 14.5]}]})

# 8. Land over a pit that goes when stepped on. Jump the pit.
L.vanishing_land("secret2", 205, 208, 2.5, zone_h=0.6)
L.coin(203.0, 7.4)

# 9. The long bridge: stepping on either end drops the whole bridge. Jump
#    onto its middle and off again.
BRIDGE = (224, 236)
L.add({"name": "bridge4", "tag": "street", "layer": "Ground",
       "position": [(BRIDGE[0] + BRIDGE[1]) / 2, 2],
       "body": {"type": "static", "fixedRotation": True, "mass": 4},
       "colliders": [{"box": [BRIDGE[1] - BRIDGE[0] + 0.7, 1], "friction": 0.6}],  # clear of the pit walls
       "children": [{"name": f"bridge4_{i}", "position": [x - (BRIDGE[0] + BRIDGE[1]) / 2, 0],
                     "sprite": {"image": "tiles/wood", "order": 2, "color": [235, 185, 175, 255]}}
                    for i, x in enumerate(range(BRIDGE[0], BRIDGE[1] + 1))]})
L.zone("secret3", BRIDGE[0] - 0.3, BRIDGE[0] + 2.5, 2.5, 3.7)
L.zone("secret4", BRIDGE[1] - 2.5, BRIDGE[1] + 0.3, 2.5, 3.7)

# 10. Past the bridge a ramming box rolls between two posts and charges the
#     character as it comes near; the landing off the bridge is clear of
#     it, so wait there, watch it and jump it.
ram_box(L, "emberBox", 249, 2.5, (244.5, 253.5))

# 11. A bed of spikes in a pit too wide to jump; the coin before it, and the
#     zone around that coin, lay stepping stones over it.
L.coin(257, 3.3)
L.zone("coinhelp", 256.2, 257.8, 2.5, 4.5)
L.spikes("spikeBed", 262, 273, 0.5)
L.tiled("help", 266, 268, 2, "tiles/stone", active=False)
L.spikes("lastSpikes", 283, 284, 2.5)   # one more hop before the goal

L.director_fields = {"trap1": "spikes1", "trap2": "crate2", "enemytrap2": "red2a", "enemytrap22": "red2b",
                     "e1": "enemyE1", "e2": "stoneE2", "e3": "redE3", "n1": "bombN1/trapBoom",
                     "trap3": "stones3", "trap31": "stones31", "trap4": "bridge4", "help": "help"}
