"""Chapter 2, level 1, "Ember Canyon": the canyon's first lesson is that
crates here are loaded, and that its rune bridges only hold while you stand
on their switch ground.

In the order met: spikes, a pit, a crate that offers itself as the step up
to a ledge and blows up when touched, a glowing plate whose zone raises a
rune bridge over a wide gap while the character is inside it, spikes twice,
a warning sign that stands only while the character is before the second
loaded crate, a mine, a rolling box between crate stacks, a rolling box in
a dip, spikes, a stepping stone, a pit, spikes, a second rolling box and
spikes before the goal.
"""

from chapter2 import CanyonLevel
from mapgrid import Grid

W = 330
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 30, 3)
g.water(31, 36)
g.land(37, 51, 3)
g.land(52, 67, 5)                # the ledge the loaded crate seems to lead up to
g.water(68, 78)                  # the gap the rune bridge spans
g.land(79, 100, 5)
g.land(101, 206, 3)
g.land(174, 177, 5, "B")         # crate stacks; a rolling box between them
g.land(184, 187, 5, "B")
g.land(207, 211, 2)              # a dip where a rolling box hops
g.land(212, 240, 3)
g.water(241, 255)                # stepping stones
g.land(247, 248, 3)
g.land(256, 261, 3)
g.water(262, 267)
g.land(268, 290, 3)
g.land(291, 295, 2)              # a second dip, a second rolling box
g.land(296, W - 3, 3)
g.land(W - 2, W - 1, 16, "W")

L = CanyonLevel("2Level1", "Part2Level1", g.rows(), start=(4, 2.99), goal_x=W - 8, goal="Part2Win1",
                hint=("Chapter 2: the canyon. It is no kinder here.", "챕터 2: 협곡. 여기도 만만하지 않아!"))

L.hint_zone(0, 30)   # read on the first stretch; it leaves at the first pit

for x in (9, 44, 86, 120, 170, 226, 268):
    L.cactus(x)
for x in (16, 58, 115, 155, 200, 258, 284, 305):   # none in front of a hazard
    L.boulder(x)

# 1. Spikes, then a pit with a coin over it.
L.coin(12, 3.3)
L.spikes("spikes", 20, 21, 2.5)
L.coin(33.5, 6.5)

# 2. A crate waits below the ledge like a step. It is loaded: touching it
#    (landing on it, or bumping it) sets it off. The ledge is low enough to
#    jump onto straight from the ground.
L.block("activetrap1", 50, 3, "tiles/box", tag="box")
L.add({"name": "boomA", "active": False, "position": [50, 3.2],
       "children": [{"template": "Blast", "position": [0, 0]}]})
L.coin(58, 5.3)

# 3. A plate before a wide gap: while the character is inside the zone
#    "go1" (plate to far edge, well above the bridge) the rune bridge stands.
L.sprite("plate", 64, 5.0, "canyon/plate", order=-1)
L.zone("go1", 63.5, 79.5, 4.5, 12)
L.tiled("bridge", 68, 78, 4, "canyon/rune", active=False)
L.coin(73, 5.3)

# 4. Spikes on the far edge, then spikes with a coin above them.
L.spikes("spikesEdge", 92, 93, 4.5)
L.spikes("spikesB", 110, 111, 2.5)
L.spikes("spikesSign", 131, 132, 2.5)    # on the way to the warning sign
L.coin(110.5, 6.4)

# 5. A warning sign rises while the character is in the zone "go2": the
#    crate ahead is loaded too. Jump it without touching; the coin is above.
L.zone("go2", 126, 137, 2.5, 9)
L.sprite("warn", 136.5, 3.25, "canyon/warnsign", order=-1)["active"] = False
L.block("activetrap2", 148, 3, "tiles/box", tag="box")
L.add({"name": "boomB", "active": False, "position": [148, 3.2],
       "children": [{"template": "Blast", "position": [0, 0]}]})
L.coin(148, 6.6)

# 6. A mine on the flat, then a rolling box patrols between two crate
#    stacks: jump from stack to stack over it.
L.mine(161, 2.5)
L.from_template("RollBox", "patrol", 181, 3.0)

# 6b. Spikes off the crate stacks, and again between the dips.
L.spikes("spikesStacks", 196, 197, 2.5)
L.spikes("spikesFlat", 222, 223, 2.5)

# 7. A rolling box in a dip: jump the dip.
L.dip_roller("dipBox", 209)

# 8. Spikes, a stepping stone in a wide pit, a pit, spikes, a second
#    rolling box and spikes before the goal.
L.spikes("spikesC", 232, 233, 2.5)
L.spikes("spikesD", 279, 280, 2.5)
L.dip_roller("dipBox2", 293)
L.spikes("spikesF", 309, 310, 2.5)

L.director_fields = {"trapboom1": "boomA", "go1": "bridge", "trapboom2": "boomB", "go2": "warn"}
