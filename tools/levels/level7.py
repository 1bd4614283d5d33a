"""Level 7, "Night Works": the brick yards after dark, where bombs hide under
coins and trucks drive without lights.

A bridge that comes with a red head on it, a ramming box in the yard, land
that drops away, a bush and a coin that are bombs, a truck coming the other
way and the road giving way where it came from, spikes that spring up, a
parked truck, stepping stones that appear over a spike bed, a ramming box
that appears from nowhere, a second bomb coin, a bomb on a landing and a
last ramming box in a trench before the goal.
"""

from leveltools import Level
from mapgrid import Grid
from roadtools import parked_truck, ram_box, truck

W = 362
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 15, 3)
g.water(16, 23)                  # bridged by "1", which also drops a red head
g.land(24, 57, 3)
g.water(58, 61)                  # covered by land riding on "s1"
g.land(62, 95, 3)
g.pit(88, 93)                    # the truck shoves a runner back into it
g.land(96, 132, 3)               # the road the truck comes down
g.pit(117, 120)                  # covered by land riding on an "s1" zone
g.water(133, 136)
g.land(137, 169, 3)
g.fill(170, 189, 0, 2, ".")      # a spike bed, crossed on stones from "s5"
g.land(170, 189, 1)
g.land(190, 231, 3)
g.water(232, 236)
g.land(237, 262, 3)
g.land(263, 285, 2)              # a trench with the last ramming box
g.land(286, W - 3, 3)
g.pit(301, 304)                  # covered by land riding on an "s1" zone
g.pit(331, 334)                  # and another
g.land(W - 2, W - 1, 16, "W")

L = Level("level7", "TrapLevel7", g.rows(), start=(4, 2.99), goal_x=W - 8, look="night")
# Held low, so a jump over the spike bed still shows the bed.
L.camera = {"YMin": True, "YMinValue": 5.15, "YMax": True, "YMaxValue": 5.8}

L.fence(8)
L.tree(28)
L.windmill(45)
L.fence(66)
L.tree(100)
L.fence(124)
L.windmill(142)                  # clear of the spikes that spring up
L.tree(192)
L.fence(212)
L.windmill(248)
L.tree(292)
L.fence(340)
for x, y, img in ((20, 13.5, "scenery/cloud_2"), (70, 13, "scenery/cloud_0"), (130, 13.5, "scenery/cloud_1"),
                  (190, 12.5, "scenery/cloud_0"), (250, 13.5, "scenery/cloud_2"), (300, 13, "scenery/cloud_1")):
    L.cloud(x, y, img)


def bomb(holder, x, y=3.2):
    """A blast that waits switched off under a parent of its own: every blast
    is named "trapBoom" (the name is what kills), the parent is what the
    director's reference names."""
    L.add({"name": holder, "position": [x, y],
           "children": [{"template": "Blast", "name": "trapBoom", "position": [0, 0], "active": False}]})


# 1. "1": walking up to the pit lays the bridge (help1) and drops a red head
#    (trap1) on its far end. Wait for it, then jump over it.
L.zone("1", 12, 13.5, 2.5, 7.0)
L.tiled("nightBridge", 16, 23, 2.0, "tiles/wood", height=0.5, offset_y=0.25, active=False)
L.from_template("RedHead", "bridgeRed", 22, 11, active=False)
L.coin(19.5, 6.6)

# 2. A ramming box in the yard.
ram_box(L, "yardBox", 48, 2.5, (27.5, 52.5))   # starts back from the far post, so it meets the runner soon after the bridge

# 3. "s1": the land over the pit goes when it is stepped on. Jump it.
L.vanishing_land("s1", 58, 61, 2.5)
L.coin(59.5, 6.4)

# 4. "random1": the bush is a bomb (boom1). Walk in and let it go off.
#    Then the coin "s3" sets off a bomb (boom2) just ahead: take it and stop.
# The bush rides on its zone, so it goes when the bomb does.
L.zone("random1", 69, 70.5, 2.5, 4.2,
       children=[{"name": "bombBush", "position": [1.85, -0.35],
                  "sprite": {"image": "scenery/bush", "order": 6}}])
bomb("Boom1", 71.6)
L.coin(80, 3.3, name="s3")
bomb("Boom2", 82.6)

# 5. "2": a truck appears down the road and comes the other way (trap2),
#    shoving whatever stands in its way back into the gap behind. Jump over
#    it, or onto its roof and off; it drives on into the gap.
L.zone("2", 100, 101.5, 2.5, 7.0)
truck(L, "nightTruck", 112, 2.5, -6.5, mass=60)
# Past where the truck came from, the road gives way like the yard's did.
L.vanishing_land("s1", 117, 120, 2.5)

# 6. "3": spikes spring up (trap3) a step after the zone. Jump from before it.
L.zone("3", 146, 147.5, 2.5, 4.2)
L.spikes("springSpikes", 149, 151, 2.5, active=False)
parked_truck(L, "parkedVan", 159.5, 2.5)   # after the last truck, one that stays put: hop it

# 7. "s5": at the edge of the spike bed two stepping stones appear (help2,
#    help3). Jump from stone to stone; a coin between them.
L.spikes("bedSpikes", 170, 189, 0.5)
L.zone("s5", 166, 167.5, 2.5, 5.0)
L.tiled("stepA", 176, 177, 2.5, "tiles/stone", active=False)
L.tiled("stepB", 184, 185, 3.0, "tiles/stone", active=False)
L.coin(180.5, 7.3)

# 8. "activerandom1": a ramming box (random1) appears on the road ahead.
L.zone("activerandom1", 196, 197.5, 2.5, 7.0)
ram_box(L, "randomBox", 214, 2.5, (200.5, 216.5), active=False)

# 9. "s7": a second bomb coin (boom3 ahead of it); "s9", a step past the
#    landing after the pit, sets off a bomb (boom4) just ahead. Land, stop,
#    edge in slowly.
L.coin(222, 3.3, name="s7")
bomb("Boom3", 224.6)
L.zone("s9", 239.5, 241, 2.5, 4.2)
bomb("Boom4", 242.1)

# 9b. Spikes on the yard between the last bomb and the trench.
L.spikes("yardSpikes", 257, 258, 2.5)

# 10. A ramming box in a trench; a coin above it.
ram_box(L, "trenchBox", 274, 1.5, (263.4, 284.6))
L.coin(274, 5.6)

# 11. The land gives way twice more (two more "s1" zones), with a last
#     ramming box rolling between the two pits. Jump the pits, and the box.
L.vanishing_land("s1", 301, 304, 2.5)
ram_box(L, "lastBox", 318, 2.5, (305.6, 329.4))
L.vanishing_land("s1", 331, 334, 2.5)
L.spikes("gateSpikes", 344, 345, 2.5)   # and spikes at the works' gate

L.director_fields = {"random1": "randomBox", "trap1": "bridgeRed", "help1": "nightBridge", "trap2": "nightTruck",
                     "trap3": "springSpikes", "boom1": "Boom1/trapBoom", "boom2": "Boom2/trapBoom",
                     "boom3": "Boom3/trapBoom", "boom4": "Boom4/trapBoom", "help3": "stepB", "help2": "stepA"}
