"""Level 6, "Dusk Road": the road out of the valley at dusk, where crates
have learnt to ram.

A parked truck that drives off when the character comes near and knocks the
ramming box ahead loose into a wall, a plank over a pit that falls away when
landed on, a coin that drops six angry crates on the road, a ramming box in
a trench, a coin under a stone fall, a bush that is a bomb, a ramming box on
the road, and a second loose plank up to the goal terrace, where one more
ramming box waits.
"""

from leveltools import Level
from mapgrid import Grid
from roadtools import parked_truck, plank, ram_box, truck

W = 345
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 17, 3)
g.water(18, 21)                  # a first gap, a coin above
g.land(22, 72, 3)
g.land(45, 56, 5)                # the wall the truck and the loosened box crash into
g.pit(63, 64)
g.water(73, 84)                  # a loose plank over a wide pit
g.land(85, 97, 3)
g.land(98, 99, 4)
g.land(100, 142, 3)              # the road where six crates drop
g.land(143, 144, 4)
g.land(145, 165, 2)              # a trench with a ramming box
g.land(166, 168, 4)
g.land(169, 205, 3)              # stones, then the bomb bush
g.water(206, 210)
g.land(211, 283, 3)              # the last ramming box on the road
g.pit(262, 266)
g.water(284, 293)                # a loose plank up to the terrace
g.land(294, W - 3, 6)            # the goal terrace and its ramming box
g.land(W - 2, W - 1, 16, "W")

L = Level("level6", "TrapLevel6", g.rows(), start=(4, 2.99), goal_x=W - 8, look="road")
# Held low: the trench floor (1.5) stays in view under a jump into it.
L.camera = dict(L.camera, YMaxValue=6.5)

L.tree(8)
L.fence(28)
L.tree(70)
L.fence(93)
L.windmill(116)   # between the stacks the coin drops
L.tree(138)
L.fence(172)
L.tree(196)
L.windmill(225)
L.fence(258)
L.tree(270)
L.tree(335)
L.windmill(312)
for x, y, img in ((15, 13, "scenery/cloud_1"), (60, 13.5, "scenery/cloud_0"), (105, 12.5, "scenery/cloud_2"),
                  (150, 13.5, "scenery/cloud_1"), (200, 13, "scenery/cloud_0"), (250, 12.5, "scenery/cloud_2")):
    L.cloud(x, y, img)

# 1. A first gap; a coin above it.
L.coin(19.5, 5.8)

# 2. "Traphidden": the parked truck (trapHidden) goes and a driving one
#    (trapshow) takes its place. It drives off ahead, past the ramming box
#    between the posts: the box is knocked loose, shoved ahead and wrecked
#    on the wall of the high ground, where the truck stops and stays as a
#    step. The zone lies behind the truck, so it never runs into the
#    character.
L.zone("Traphidden", 26.5, 28, 2.5, 7.0)
parked_truck(L, "parkedTruck", 30.5, 2.5)
truck(L, "Truck", 30.5, 2.5, 7.5)
ram_box(L, "looseBox", 38, 2.5, (33.5, 43.6), loose=True)
L.coin(44, 6.4)                  # over the crash, once the way is clear

# 3. A loose plank (tag "trap1") in the middle of a pit too wide to jump:
#    it falls away under the character. Hold jump and bounce straight off.
plank(L, "plankA", 77, 78, 2.0)
L.coin(77.5, 5.4)

# 4. "CoinTroll": the coin on the road drops six angry crates ahead, in
#    three stacks of two. Take it, stop, let them land, jump each stack.
L.coin(104, 3.3, name="CoinTroll")
for i in range(6):
    L.from_template("DropBox", f"troll{i + 1}", 111 + 10 * (i // 2), 12 + 1.2 * (i % 2), active=False)

# 5. A trench with a ramming box rolling between its walls' posts.
ram_box(L, "trenchBox", 150, 1.5, (145.4, 164.6))

# 6. "CoinTroll2": taking the coin brings three stones down on the road
#    on the head of a runner. Take it, stop, let them land, jump them.
L.coin(178, 3.3, name="CoinTroll2")
# Dropped from heights that bring each one down on the head of a runner
# passing under it.
for i, (x, y) in enumerate(((182.5, 10.4), (183.5, 12.5), (184.5, 15.1))):
    L.from_template("Stone", f"stone{i + 1}", x, y, active=False)

# 7. "trapboom1": the bush before the gap is a bomb. Walk in, let it go off.
# The bush rides on its zone, so it goes when the bomb does.
L.zone("trapboom1", 197, 198.5, 2.5, 4.2,
       children=[{"name": "bombBush", "position": [1.85, -0.35],
                  "sprite": {"image": "scenery/bush", "order": 6}}])
L.add({"name": "Bomb6", "position": [199.6, 3.2],
       "children": [{"template": "Blast", "name": "trapBoom", "position": [0, 0], "active": False}]})

# 8. Spikes past the gap, then a ramming box on open road. Jump it from
#    behind as it rolls away.
L.spikes("roadSpikes", 227, 228, 2.5)
ram_box(L, "roadBox", 230, 2.5, (214, 249.6))

# 9. A last gap and spikes.
L.spikes("lastSpikes", 276, 278, 2.5)

# 10. A loose plank in a pit below the goal terrace: bounce off it up onto
#     the terrace, where one more ramming box rolls before the goal.
plank(L, "plankB", 289, 290, 2.5)
L.coin(289.5, 6.2)
L.spikes("terraceSpikes", 305, 306, 5.5)   # hopped on arrival, with the ramming box in sight
ram_box(L, "terraceBox", 328, 5.5, (302.5, 330.5))

L.director_fields = {"enemy1": "troll1", "enemy2": "troll2", "enemy3": "troll3", "enemy4": "troll4",
                     "enemy5": "troll5", "enemy6": "troll6", "stone1": "stone1", "stone2": "stone2",
                     "stone3": "stone3", "trapboom123": "Bomb6/trapBoom", "trapHidden": "parkedTruck",
                     "trapshow": "Truck"}
