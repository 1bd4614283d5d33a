"""Level 5, "Last Run": everything the first four levels taught, and help
that only shows up when the character has earned it.

Stones on the first stretch, a coin at the edge of a wide pit that lays the
bridge, a red head dropped before a crate pile, stepping stones that appear
over a bed of spikes, three bushes that turn out to be bombs, a terrace where
angry crates wait above the sky, a pond with a red head in it, a row of
islands over a wide pit and a last terrace whose middle falls away.
"""

from leveltools import Level
from mapgrid import Grid

W = 362
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 30, 3)
g.water(31, 42)                  # bridged by the coin at its edge
g.land(43, 60, 3)
g.land(61, 63, 5, "B")           # crate pile the red head turns at
g.land(64, 133, 3)
g.land(134, 169, 5)              # a terrace; angry crates wait above the sky
g.land(170, 176, 1)              # a pond with a red head in it
g.fill(170, 176, 1, 1, "=")
g.fill(170, 176, 2, 2, "~")
g.land(177, 199, 3)
g.water(200, 230)                # islands over a wide pit
g.land(204, 208, 3)
g.land(213, 217, 3)
g.land(222, 226, 3)
g.land(231, 299, 3)
g.fill(241, 256, 0, 2, ".")       # a sunken yard where red heads hop: too wide to jump
g.land(241, 256, 1)
g.land(274, 278, 8, "W")          # a wall too high to jump from the ground
g.land(300, 339, 5)              # the last terrace; its middle falls away
g.fill(318, 322, 0, 4, ".")
g.water(318, 322)
g.land(340, W - 3, 3)
g.land(W - 2, W - 1, 16, "W")

L = Level("level5", "TrapLevel5", g.rows(), start=(4, 2.99), goal_x=W - 8)

L.look = "dusk"
for x in (7, 57, 118, 160, 236, 280, 328):   # none over spikes
    L.prop(x, "props/dusk_tree", order=-6)
for x in (26, 46, 68, 88, 128, 193, 215, 262, 305, 345):
    L.prop(x, "props/dusk_lantern", order=-3)
L.wheel(135, 3.2, angle=2.5, order=-3)
for x, y, img in ((12, 12.5, "scenery/cloud_2"), (45, 13.5, "scenery/cloud_0"), (78, 12.5, "scenery/cloud_1"),
                  (112, 13.5, "scenery/cloud_0"), (140, 12.5, "scenery/cloud_2"), (185, 13, "scenery/cloud_1"),
                  (240, 13.5, "scenery/cloud_0"), (290, 12.5, "scenery/cloud_2"),
                  (330, 13, "scenery/cloud_1")):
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

# 5. Three bombs, each in another disguise: a bush, a lantern and a hay
# bale. Every blast is named "trapBoom" (the name is what kills), so each
# waits under a parent of its own that the director's reference names.
for zone, holder, x, look, dy in (("trap35", "Bomb35", 92, "scenery/bush", -0.35),
                                  ("trap351", "Bomb351", 101, "props/dusk_lantern", 0.15),
                                  ("trap352", "Bomb352", 110, "props/valley_hay", -0.29)):
    # The disguise rides on its zone, so it goes when the zone is removed.
    L.zone(zone, x, x + 1.3, 2.5, 4.2,
           children=[{"name": f"{holder}Bush", "position": [1.95, dy], "sprite": {"image": look, "order": 6}}])
    L.add({"name": holder, "position": [x + 2.6, 3.2],
           "children": [{"template": "Blast", "name": "trapBoom", "position": [0, 0], "active": False}]})

# 6. Angry crates rest on a shelf above the sky that rides on an "s3" zone,
#    which the director only removes, on the terrace. Stop on the zone, let
#    them fall, jump over them; a coin above.
L.shelf_drop("s3", 142, 143.5, 4.5, (150.2, 151.2))
L.coin(150.7, 8.6)

# 7. A pond: entering the water ("water") and then its bottom ("waterDie")
#    drowns, and a red head hops in it. Jump over from the terrace; a coin
#    above.
L.zone("pondSurface", 170, 177, 1.6, 2.4, tag="water")
L.zone("pondBottom", 170, 177, 0.5, 1.2, tag="waterDie")
L.from_template("RedHead", "pondRed", 173, 1.0)
L.coin(174, 7.2)

# 8. Islands over a wide pit, one running jump apart.

# 8b. Spikes on the run after the bombs.
L.spikes("spikesRun", 122, 123, 2.5)
L.spikes("spikesShore", 188, 189, 2.5)

# 8c. A sunken yard too wide to jump, where three red heads hop: go down
#     and through, jumping or stomping each, and climb out at the far side.
for i, x in enumerate((245, 249.5, 253)):
    L.from_template("RedHead", f"yardRed{i}", x, 1.0)

# 8d. A wall too high to jump. The trap is the ladder: an "s3" zone before
#     it drops a stone from above the sky at its foot, crushing whoever
#     stands there; wait on the zone, then hop onto the stone and jump on.
L.shelf_drop("s3", 264, 265.5, 2.5, (272.9,), template="Stone", prefix="ladder")

# 8e. Spikes between the wall and the last terrace.
L.spikes("spikesWall", 291, 292, 2.5)

# 9. The last terrace: its middle is land over a pit riding on another "s3"
#    zone. Jump it.
L.vanishing_land("s3", 318, 322, 4.5)
L.spikes("spikesLast", 332, 333, 4.5)
L.spikes("spikesGoal", 349, 350, 2.5)

L.director_fields = {"trap15": "stones15", "trap25": "red25", "s2": None, "s3": None,
                     "help1": "help1", "help2": "help2", "help3": "help3",
                     "trap35a": "Bomb35/trapBoom", "trap351a": "Bomb351/trapBoom", "trap352a": "Bomb352/trapBoom"}
