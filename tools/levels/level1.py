"""Level 1, "Green Start": the first lesson that the ground lies.

Traps, in the order met: land that drops away under a coin, a stepping stone
that vanishes when landed on, a "?" crate that builds a bridge when bumped, a
crate that wakes a rolling box when touched, a crate that blows up when
approached, a second vanishing stone high up, high ground that goes when
touched and visible spikes; then a red head between two crates on a terrace,
a pond that drowns, a pit whose bridge pieces are false, a rolling box in a
dip, spikes and an angry crate before the goal.
"""

from leveltools import MARKED, Level
from mapgrid import Grid

W = 350
g = Grid(W)
g.land(0, 1, 16, "W")            # the world's left edge
g.land(2, 21, 3)
# 22..25: the land that drops (trap333), pit under it
g.water(22, 25)
g.land(26, 29, 3)
g.water(30, 35)                  # pit with the vanishing stone
g.land(36, 40, 3)
g.water(41, 50)                  # wide pit: the bumped crate builds the bridge
g.land(51, 65, 3)
g.land(66, 67, 5)                # step the rolling box turns at
g.land(68, 92, 3)
g.land(74, 75, 4)
g.land(93, 99, 6)
g.water(100, 105)                # high gap with two stones, one of them false
g.land(106, 118, 6)
g.pit(113, 115)                  # under high ground that is not there (highLie)
g.land(119, 121, 4)
g.land(122, 134, 3)
g.water(135, 137)
g.land(138, 165, 3)
g.land(166, 200, 5)              # a terrace: a red head between two crates
g.land(201, 214, 3)
g.water(206, 207)                # a narrow pit on the way to the pond
g.land(215, 221, 1)              # a pond: the water is only drawn, the bottom drowns
g.fill(215, 221, 1, 1, "=")
g.fill(215, 221, 2, 2, "~")
g.land(222, 241, 3)
g.water(242, 257)                # a pit with one real island and false pieces
g.land(248, 251, 3)
g.land(258, 281, 3)
g.land(282, 288, 2)              # a dip where a rolling box hops
g.land(289, W - 3, 3)
g.water(316, 317)                # a last narrow pit between the spikes and the crate
g.land(W - 2, W - 1, 16, "W")    # the right edge

L = Level("level1", "TrapLevel1", g.rows(), start=(4, 2.99), goal_x=W - 8,
          hint=("The path looks easy. Trust nothing.", "쉬워 보이는 길. 아무것도 믿지 마!"))
L.hint_zone(0, 36)   # read on the first stretch; it leaves after the stepping stone

# Scenery.
L.windmill(8)
L.tree(13)
L.bush(18)
L.sign(5)
L.fence(57)
L.tree(72)
L.windmill(109)
L.bush(131)
L.tree(139)
L.fence(160)
L.tree(195)
L.bush(210)
L.windmill(232)
L.tree(265)
L.bush(299)
L.windmill(322)
for x, y, img in ((12, 12, "scenery/cloud_0"), (38, 13, "scenery/cloud_1"), (70, 12.5, "scenery/cloud_2"),
                  (104, 13.5, "scenery/cloud_0"), (130, 12.5, "scenery/cloud_1"), (175, 13, "scenery/cloud_2"),
                  (225, 12.5, "scenery/cloud_0"), (280, 13.5, "scenery/cloud_1"), (340, 12.5, "scenery/cloud_2"),
                  (395, 13, "scenery/cloud_0")):
    L.cloud(x, y, img)

# 1. Land that drops away under the character (zone "activetrap3").
L.fake_land("trap333", 22, 25, top=2.5)
L.zone("activetrap3", 22.3, 25.7, 2.5, 4.3)
L.coin(12, 3.3)
L.coin(24, 6.8)                   # over the false land: taken by jumping across

# 2. A stepping stone in a pit that is switched off when landed on (tag "a").
L.tiled("shaky", 32, 33, 3, "tiles/ground_top", tag="a")
L.coin(31.6, 6.9)

# 3. A "?" crate over a wide pit: bumping it builds a bridge of two planks.
L.block("activewood", 39, 6.8, "tiles/box", tag="box", extra=MARKED)
L.tiled("wood", 43, 44, 3, "tiles/wood", active=False)
L.tiled("wood2", 47, 48, 3, "tiles/wood", active=False)
L.coin(47.5, 4.3)

# 4. A crate that, touched, wakes a rolling box behind the step.
L.block("activetrap2", 57, 3, "tiles/box", tag="box")
L.from_template("RollBox", "trap2", 63, 3.0, active=False)


# 5. A crate in the way that blows up when the character comes near.
L.block("trapblock", 84, 3, "tiles/box", tag="box")
L.zone("block", 81.8, 83.1, 2.5, 4.0)
L.from_template("Blast", "trapBoom", 84, 3.2, active=False)

# 6. A high gap with two stones: the near one is real, the far one vanishes.
L.tiled("stoneA", 102, 102, 5, "tiles/stone", tag="street")
L.tiled("shaky", 104, 104, 6, "tiles/stone", tag="a")
L.coin(104, 9.2)
# Past the stones the high ground itself lies: it goes like the far stone
# the moment it is touched. Jump from the real ground before it.
L.fake_land("highLie", 113, 115, 5.5, tag="a")

# Flowers and mushrooms of the meadow along the way.
for x in (15, 60, 90, 123.5, 145, 172, 198, 226, 262, 302, 334):   # clear of spikes and trees
    L.prop(x, "props/meadow_flowers", order=-3)
for x in (38, 110, 155, 237, 276, 310):
    L.prop(x, "props/meadow_mushroom", order=-3)

# 6b. Plain spikes to jump on the long flat stretches, so no run is empty.
L.spikes("spikesFlat", 150, 151, 2.5)
L.spikes("spikesPond", 230, 230, 2.5)
L.spikes("spikesField", 268, 269, 2.5)
L.spikes("spikesTerrace", 193, 193, 4.5)
L.spikes("spikesDip", 294, 294, 2.5)      # between the dip and the last spikes

# 7. Spikes on the last stretch, and the last coin over the last pit.
L.spikes("spikes", 126, 127, 2.5)
L.coin(136, 6.5)

# 8. A red head hops on a terrace between two crates: jump the crate and
#    the red head onto the second crate.
L.block("terraceCrateA", 178, 5, "tiles/box", tag="box")
L.tiled("terraceCrateB", 183, 184, 5, "tiles/box", tag="box")
L.from_template("RedHead", "walker", 180.5, 5.2)

# 9. A pond: entering the water ("water") and then its bottom ("waterDie")
#    drowns. Jump over it.
L.zone("pondSurface", 215, 222, 1.6, 2.4, tag="water")
L.zone("pondBottom", 215, 222, 0.5, 1.2, tag="waterDie")

# 10. A pit with one real island; the pieces that seem to lead to it from
#     either side (tag "a") are switched off when stepped on. Jump from the
#     edge to the island and from the island on.
L.tiled("shaky", 242, 243, 2, "tiles/ground_top", tag="a")
L.tiled("shaky", 256, 257, 2, "tiles/ground_top", tag="a")

# 11. A rolling box hops to and fro in a dip: jump the dip.
L.dip_roller("dipBox", 285)

# 12. Spikes, then an angry crate awake on the path (jump it or stomp it).
L.spikes("spikesB", 305, 306, 2.5)
L.from_template("DropBox", "lastCrate", 330, 3.0)

# The sign shows one of two texts, by the stored language.
L.director_fields = {"trapblock": "trapblock", "block": "trapBoom", "wood": "wood", "wood2": "wood2",
                     "trap2": "trap2", "trap333": "trap333", "kTrap": "HintKorea", "ukTrap": "HintUK"}
