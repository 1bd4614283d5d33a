"""Level 9, "Deep Cave": under the hills, where the ceiling drops things.

Stones fall from the ceiling, a coin over a pool that wakes two red heads,
spikes, an angry crate dropped from the dark, a coin on a pillar that brings
a stone down on the way off it, a bomb among the mushrooms, a rolling box
in a hall and a last coin that brings one more stone down.
"""

from leveltools import Level, hidden
from mapgrid import Grid

W = 300
CEIL = 10                         # lowest ceiling row; its underside is at y 9.5
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 33, 3)
g.water(34, 39)                   # a pool with a coin over it
g.land(40, W - 3, 3)
g.fill(47, 51, 2, 2, ".")         # the red heads' trench
g.water(76, 81)                   # a dark pool
g.fill(76, 81, 1, 2, ".")
g.land(110, 112, 5)               # the coin pillar
g.fill(136, 141, 0, 2, ".")       # a pit
g.water(136, 141)
g.land(170, 171, 4, "B")          # the long hall, closed by two crates
g.land(190, 191, 4, "B")
g.fill(228, 233, 0, 2, ".")       # the last pit
g.water(228, 233)
g.land(244, 245, 5, "B")          # a crate block to climb over
g.land(W - 2, W - 1, 16, "W")
g.fill(2, W - 16, CEIL, 15, "#")  # the ceiling, open over the way out

L = Level("level9", "TrapLevel9", g.rows(), start=(4, 2.99), goal_x=W - 8, look="cave")
L.camera = {"YMin": True, "YMinValue": 5.15, "YMax": True, "YMaxValue": 5.15}

# Stone icicles hang from the ceiling; the ones that fall are stones.
for x in (9, 27, 44, 58, 73, 88, 104, 121, 133, 147, 163, 181, 203, 219, 240, 258, 274):
    L.sprite("stalactite", x, CEIL - 0.5 - 1, "scenery/stalactite", order=-4)

for x in (12, 56, 90, 128, 160, 205, 248, 270):
    L.sprite("mushrooms", x, 3.0, "scenery/mushrooms", order=-4)

# 1. Stones fall from the ceiling: stop at the zone, let them land, jump them.
L.zone("trap1", 14, 15.5, 2.5, 5.0)
drop1 = {"name": "drop1", "position": [0, 0],
         "children": [{"template": "Stone", "name": f"drop1_{i}", "position": [x, 10.3]}
                      for i, x in enumerate((19, 21.5))]}
hidden(drop1, "drop")  # heard as they let go of the ceiling
L.add(drop1)
L.coin(17.8, 7.4)

# 2. The coin over the pool wakes two red heads in the trench ahead.
L.coin(33.8, 7.4, name="cointrap1")
L.from_template("RedHead", "red1", 48, 8.6, active=False)
L.from_template("RedHead", "red2", 50.5, 8.6, active=False)
L.dip_turns("trench1", 49, y=4)

# 3. Spikes spring up ahead.
L.zone("trap2", 62, 63.5, 2.5, 5.0)
L.spikes("spikes2", 66, 67, 2.5, active=False)
L.coin(63.2, 7.4)

# 4. A dark pool to jump.

# 5. An angry crate drops from the dark.
L.zone("trap3", 92, 93.5, 2.5, 5.0)
L.from_template("DropBox", "crate3", 98, 8.8, active=False)

# 6. A coin on a pillar; taking it brings a stone down where one jumps off.
L.coin(111, 5.3, name="cointrap2")
L.from_template("Stone", "stone1", 115, 10.3, active=False)

# 7. Spikes after the pillar, then a pit.
L.spikes("pillarSpikes", 124, 125, 2.5)

# 8. A clump of mushrooms is a bomb. Walk in slowly and wait.
L.zone("trap5", 152, 153.3, 2.5, 4.2,
       children=[{"name": "bomb5Bush", "position": [1.95, -0.35], "sprite": {"image": "scenery/mushrooms", "order": 6}}])
L.add({"name": "bomb5", "position": [154.6, 3.2],
       "children": [{"template": "Blast", "name": "trapBoom", "position": [0, 0], "active": False}]})

# 9. The hall: a rolling box between two crate walls.
L.from_template("RollBox", "hallA", 180, 3.0)
L.coin(186.4, 7.4)

# 10. Spikes on the floor, the last pit and a crate block.
L.spikes("hallSpikes", 201, 202, 2.5)
L.spikes("floorSpikes", 212, 213, 2.5)
L.spikes("blockSpikes", 255, 256, 2.5)

# 11. A last coin that brings one more stone down.
L.coin(262, 3.3, name="cointrap3")
L.from_template("Stone", "stone2", 266, 10.3, active=False)
L.spikes("exitSpikes", 279, 280, 2.5)    # and spikes at the cave mouth

L.director_fields = {"trap1": "drop1", "trap2": "spikes2", "trap3": "crate3", "trap5": "bomb5/trapBoom",
                     "enemy1": "red1", "enemy2": "red2", "stone1": "stone1", "stone2": "stone2"}
