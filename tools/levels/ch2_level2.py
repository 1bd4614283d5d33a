"""Chapter 2, level 2, "Mesa Gate": the canyon closes in. A rune step that
stands only while the character is at the foot of the cliff, buried mines
that stop the character dead, and a wooden gate that only a "?" crate
opens, laying a bridge behind it.

In the order met: a pit, the rune step up a cliff, two mines on the mesa, the
"?" crate, the gate and its bridge, two mines and spikes, a rolling box
between crate stacks, a mine behind a crate, spikes, a pit, a rolling box, a mine, spikes,
a pit, a second rolling box and spikes before the goal.
"""

from chapter2 import CanyonLevel
from leveltools import MARKED
from mapgrid import Grid

W = 330
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 22, 3)
g.water(23, 28)
g.land(29, 47, 3)
g.land(48, 75, 8)                # the mesa, too high to jump onto from the ground
g.land(76, 96, 3)
g.water(97, 106)                 # behind the gate: the bridge the crate lays
g.land(107, 199, 3)
g.land(154, 157, 5, "B")         # crate stacks; a rolling box between them
g.land(164, 167, 5, "B")
g.water(200, 205)
g.land(206, 219, 3)
g.land(220, 224, 2)              # a dip where a rolling box hops
g.land(225, 269, 3)
g.water(270, 275)
g.land(276, 289, 3)
g.land(290, 294, 2)
g.land(295, W - 3, 3)
g.land(W - 2, W - 1, 16, "W")

L = CanyonLevel("2Level2", "Part2Level2", g.rows(), start=(4, 2.99), goal_x=W - 8, goal="Part2Win2",
                hint=("Rune stones stand only while you are near.", "룬 돌은 네가 가까이 있을 때만 서 있어."))
L.hint_zone(0, 47)   # the hint is about the rune step up the mesa; it leaves up there

for x in (8, 36, 66, 112, 168, 230, 283, 312):
    L.cactus(x)
for x in (17, 55, 88, 133, 212, 262, 300):   # none in front of a hazard
    L.boulder(x)


# 1. A pit with a coin over it.
L.coin(12, 3.3)
L.coin(24.5, 6.6)

# 2. The mesa is too high to jump onto. While the character stands in the
#    zone "go1" at its foot, a rune step stands halfway up.
L.sprite("plate", 43, 3.0, "canyon/plate", order=-1)
L.zone("go1", 41, 48.4, 2.5, 12)
L.tiled("runeStep", 44, 46, 5, "canyon/rune", active=False)

# 3. Two mines on the mesa; the jump over the second carries off its edge.
L.mine(62, 7.5)
L.mine(71, 7.5)
L.coin(78.5, 7.1)   # on the arc of that jump, down off the mesa

# 4. A wooden gate closes the way over a pit. Bump the "?" crate before it
#    from below: the crate goes, the gate goes and a bridge lies behind it.
L.block("box1", 90, 6.8, "tiles/box", tag="box", extra=MARKED)
L.tiled("gate", 96, 96, 7, "tiles/wood", tag="wall", layer="Wall", height=9,
        extra={"children": [{"name": f"gate_{i}", "position": [0, i - 4],
                             "sprite": {"image": "tiles/wood", "order": 2}} for i in range(9)]})
L.tiled("bridge", 97, 106, 2, "tiles/wood", active=False)
L.coin(101.5, 3.3)

# 5. Two mines and spikes on the flat.
L.mine(116, 2.5)
L.mine(128, 2.5)
L.spikes("spikes", 140, 141, 2.5)
L.coin(140.5, 6.4)

# 6. A rolling box patrols between two crate stacks: jump from stack to
#    stack over it.
L.from_template("RollBox", "patrol", 161, 3.0)

# 7. A mine hides just behind a crate: clear both in one jump.
L.block("crateA", 178, 3, "tiles/box", tag="box")
L.mine(180.2, 2.5)
L.spikes("spikesRun", 188, 189, 2.5)   # on the run to the pit

# 8. A pit with the last coin, a rolling box in a dip, a mine, spikes, a
#    pit and a second rolling box.
L.coin(202.5, 6.5)
L.dip_roller("dipBox", 222)
L.mine(240, 2.5)
L.spikes("spikesB", 255, 256, 2.5)
L.dip_roller("dipBox2", 292)
L.spikes("spikesC", 309, 310, 2.5)

L.director_fields = {"wood1": "bridge", "wood2": "gate", "go1": "runeStep"}
