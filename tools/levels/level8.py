"""Level 8, "Castle Gate": the way to the castle and through its yard.

Stones drop on the road, a rolling box wakes, a bridge that is gone the
moment it is stepped on, spikes, a coin on a crate tower, angry crates and
red heads dropped ahead, a closed gate that opens only from a lever on the
wall above it, a bush that is a bomb, and a castle yard where every few
steps another enemy drops in.
"""

from leveltools import Level
from mapgrid import Grid

W = 330
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 51, 3)
g.land(45, 45, 4, "B")           # the rolling box turns back at this crate
g.water(52, 57)                  # under the bridge that goes when stepped on
g.land(58, 75, 3)
g.land(76, 77, 6, "B")           # the crate tower with a coin on top
g.land(78, 127, 3)
g.fill(116, 120, 2, 2, ".")     # a trench the red heads drop into
g.land(128, 129, 5, "W")         # steps up to the lever on the wall
g.land(130, 135, 7, "W")
g.land(136, 180, 3)
g.land(138, 138, 5, "B")         # a step back up, should the lever be missed
g.land(162, 162, 4, "B")         # a rolling box patrols from here to the rampart
g.land(181, 196, 5)              # the rampart
g.water(197, 202)
g.land(203, 214, 5)
g.land(215, W - 3, 3, "W")       # the castle yard, paved in stone
g.fill(287, 291, 2, 2, ".")     # a trench for the yard's red head
g.land(W - 2, W - 1, 16, "W")

L = Level("level8", "TrapLevel8", g.rows(), start=(4, 2.99), goal_x=W - 8, look="castle")

L.tree(8)
L.fence(28)
L.tree(64)
L.bush(82)
L.fence(100)
L.tree(137)
L.windmill(168)
L.fence(222)
L.tree(265)
L.fence(312)
for x, y, img in ((14, 12.5, "scenery/cloud_1"), (70, 13, "scenery/cloud_0"), (130, 12.5, "scenery/cloud_2"),
                  (200, 13.5, "scenery/cloud_1"), (270, 12.5, "scenery/cloud_0")):
    L.cloud(x, y, img)

# 1. Two stones drop on the road: stop at the zone, let them land, jump them.
L.zone("trap61", 14, 15.5, 2.5, 5.0)
L.from_template("Stone", "stone81", 21, 13.5, active=False)
L.from_template("Stone", "stone811", 23, 14.5, active=False)
L.coin(19.5, 7.3)

# 2. A rolling box wakes ahead and comes back from the wall of the pit.
L.zone("2", 32, 33.5, 2.5, 5.0)
L.from_template("RollBox", "roll82", 40, 3.0, active=False)

# 3. A bridge over the pit: stepping on it takes it away. Jump the pit.
L.tiled("bridge85", 52, 57, 2, "tiles/wood")
L.zone("5", 52.2, 54.5, 2.5, 3.7)
L.coin(51.2, 7.5)

# 4. Spikes spring up from the ground ahead.
L.zone("3", 62, 63.5, 2.5, 5.0)
L.spikes("spikes83", 67, 68, 2.5, active=False)
L.coin(62.4, 7.5)

# 5. A coin on the crate tower, one the director only removes.
L.coin(76.5, 6.4, name="boxcoin")

# 6. Two angry crates dropped ahead.
L.zone("box", 88, 89.5, 2.5, 5.0)
L.from_template("DropBox", "crate843", 95, 11, active=False)
L.from_template("DropBox", "crate84", 104, 12, active=False)

# 7. Two red heads dropped into a trench ahead: jump the whole trench.
L.zone("4", 108, 109.5, 2.5, 5.0)
L.from_template("RedHead", "red841", 117, 11, active=False)
L.from_template("RedHead", "red842", 119, 12, active=False)
L.dip_turns("trench84", 118)

# 8. The gate: a wall across the road that only the lever on the wall above
#    it opens. Climb the steps, touch the lever, drop down and go through;
#    a crate before the gate leads back up to a missed lever.
L.tiled("gate861", 141, 141, 6.5, "tiles/wall", tag="wall", layer="Wall", height=8,
        extra={"children": [{"name": f"gate861_{i}", "position": [0, i - 3.5],
                             "sprite": {"image": "tiles/wall", "order": 2}} for i in range(8)]})
L.zone("6a", 133, 134.5, 6.5, 8.5)
L.sprite("lever", 133.75, 7.0, "tiles/lever", order=6)
L.coin(131.5, 7.4)

# 9. Past the gate a bush that is a bomb.
L.zone("6", 150, 151.3, 2.5, 4.2,
       children=[{"name": "bomb86Bush", "position": [1.95, -0.35], "sprite": {"image": "scenery/bush",
                                                                              "order": 6}}])
L.add({"name": "bomb86", "position": [152.6, 3.2],
       "children": [{"template": "Blast", "name": "trapBoom", "position": [0, 0], "active": False}]})

# 10. A rolling box patrols below the rampart.
L.from_template("RollBox", "patrol", 170, 3.0)

# 11. On the rampart an angry crate drops on the far side of a gap.
L.zone("7", 188, 189.5, 4.5, 7.0)
L.from_template("DropBox", "crate87", 209, 13, active=False)

# 12. The castle yard: every zone drops another enemy ahead, a red head into
#     a trench; "e6" is a coin.
yard = (("e1", 222, "DropBox", "yard884", 11), ("e2", 240, "Stone", "yard881", 12.5),
        ("e3", 254, "DropBox", "yard885", 11), ("e4", 268, "Stone", "yard882", 12.5),
        ("e5", 280, "RedHead", "yard886", 11), ("e7", 300, "DropBox", "yard883", 11))
for zone, x, templ, name, y in yard:
    L.zone(zone, x, x + 1.5, 2.5, 5.0)
    L.from_template(templ, name, x + 9 if templ == "RedHead" else x + 7, y, active=False)
L.dip_turns("trench886", 289)
L.coin(295, 3.3, name="e6")

L.director_fields = {"trap81": "stone81", "trap811": "stone811", "trap82": "roll82", "trap83": "spikes83",
                     "trap84": "crate84", "trap841": "red841", "trap842": "red842", "trap843": "crate843",
                     "trap85": "bridge85", "trap86": "bomb86/trapBoom", "trap861": "gate861",
                     "trap87": "crate87", "trap881": "yard881", "trap882": "yard882", "trap883": "yard883",
                     "trap884": "yard884", "trap885": "yard885", "trap886": "yard886"}
