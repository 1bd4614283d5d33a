"""Chapter 2, level 3, "Long Shadows": the last run across the canyon before
the boss's lair, built only from the hazards met so far, faster and closer
together, and one lie: ground that is only painted on. It keeps no result:
its end is the exit to the boss's approach.

In the order met: spikes, a pit, a mine, a rolling box in a dip, a step up
to a mesa with spikes, a pit down again, a mine, spikes, painted ground over
a pit, a stepping stone, a rolling box, a mine, spikes, a pit, two mines,
spikes, a last rolling box, spikes and a mine.
"""

from chapter2 import CanyonLevel
from mapgrid import Grid

W = 320
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 24, 3)
g.water(25, 30)
g.land(31, 49, 3)
g.land(50, 54, 2)                # a dip where a rolling box hops
g.land(55, 60, 3)
g.land(61, 80, 5)                # a mesa two up
g.water(81, 86)
g.land(87, 130, 3)
g.fill(118, 122, 0, 2, ".")      # a pit under ground that is only painted
g.water(118, 122)
g.water(131, 145)                # stepping stones
g.land(137, 138, 3)
g.land(146, 159, 3)
g.land(160, 164, 2)
g.land(165, 200, 3)
g.water(201, 206)
g.land(207, 264, 3)
g.land(265, 269, 2)
g.land(270, W - 3, 3)
g.land(W - 2, W - 1, 16, "W")

L = CanyonLevel("2Level3", None, g.rows(), start=(4, 2.99), goal_x=W - 8,
                banner="The boss's lair is near  ·  보스의 소굴이 가까워")
L.hint_zone(0, 24)   # read on the way to the first spikes; it leaves there

for x in (8, 42, 66, 114, 170, 222, 280, 305):
    L.cactus(x)
for x in (20, 58, 92, 150, 196, 240, 274):
    L.boulder(x)


L.coin(10, 3.3)
L.spikes("spikes", 16, 17, 2.5)
L.coin(27.5, 6.6)
L.mine(40, 2.5)
L.dip_roller("dipBox", 52)
L.coin(70, 5.3)
L.spikes("spikesB", 74, 75, 4.5)
L.mine(96, 2.5)
L.spikes("spikesC", 108, 109, 2.5)
L.coin(108.5, 6.4)
# Ground that is only painted on over a pit: it looks like the rest and
# holds nothing. Jump it.
for x in range(118, 123):
    for y, image in ((2, "canyon/ground_top"), (1, "canyon/ground_fill"), (0, "canyon/ground_fill")):
        L.sprite("paintedGround", x, y, image, order=0)
L.coin(137.5, 4.3)
L.dip_roller("dipBox2", 162)
L.mine(176, 2.5)
L.spikes("spikesD", 188, 189, 2.5)
L.coin(188.5, 6.4)
L.mine(216, 2.5)
L.mine(232, 2.5)
L.spikes("spikesE", 248, 249, 2.5)
L.dip_roller("dipBox3", 267)
L.spikes("spikesF", 282, 283, 2.5)
L.mine(296, 2.5)
# The exit: the boss's lair lies beyond.
L.sprite("exitSign", W - 11, 3.25, "canyon/warnsign", order=-2)
