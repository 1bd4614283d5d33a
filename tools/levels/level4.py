"""Level 4, "Lift Works": two cliffs climbed on geared lifts, with rolling
boxes let loose behind the character, an angry crate dropped on the first
cliff, a coin on a crate and spikes that spring up under the landing.
"""

from leveltools import Level
from mapgrid import Grid

W = 320
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 25, 3)
g.water(26, 29)                  # the rolling boxes end here
g.land(30, 45, 3)
g.land(46, 60, 10)               # first cliff, climbed on the first lift
g.water(61, 66)
g.land(67, 84, 3)
g.land(85, 97, 12)               # second cliff, climbed on the second lift
g.land(98, 104, 8)
g.land(105, W - 3, 3)
g.water(118, 121)
g.fill(118, 121, 1, 2, ".")
g.land(228, 229, 5, "B")         # crate stacks; a rolling box between them
g.land(236, 237, 5, "B")
g.water(269, 274)                # under land that falls away
g.fill(269, 274, 1, 2, ".")
g.land(W - 2, W - 1, 16, "W")

L = Level("level4", "TrapLevel4", g.rows(), start=(4, 2.99), goal_x=W - 8)
L.camera = {"YMin": True, "YMinValue": 5.15, "YMax": True, "YMaxValue": 10.0}

L.tree(10)
L.windmill(20)
L.bush(35)
L.fence(40)
L.windmill(53)
L.tree(72)
L.bush(79)
L.windmill(110)
L.tree(128)
L.bush(136)
L.tree(160)
L.windmill(185)
L.fence(215)
L.tree(250)
L.windmill(285)
L.bush(300)
for x, y, img in ((15, 12.5, "scenery/cloud_1"), (50, 14, "scenery/cloud_0"), (80, 13, "scenery/cloud_2"),
                  (115, 14, "scenery/cloud_1"), (170, 13, "scenery/cloud_0"), (230, 14, "scenery/cloud_2"),
                  (290, 13, "scenery/cloud_1")):
    L.cloud(x, y, img)


def lift(name, x, bottom, top, speed):
    """A geared lift: the turning gear (the elevator) runs between two "limit"
    zones and keeps its platform 1.1 to its left, level with it."""
    L.add({"name": f"{name}Platform", "tag": "street", "layer": "Ground", "position": [x - 1.1, bottom],
           "body": {"type": "kinematic"},
           "sprite": {"image": "tiles/lift", "order": 3, "size": [2.2, 0.55]},
           "colliders": [{"box": [2.2, 0.5], "friction": 0.8}]})
    L.add({"name": name, "position": [x, bottom],
           "body": {"type": "dynamic", "gravityScale": 0, "fixedRotation": True, "canSleep": False},
           "sprite": {"image": "scenery/wheel", "order": 4, "size": [1.3, 1.3]},
           "colliders": [{"circle": 0.3, "trigger": True}],
           "components": {"elevator": {"speed": speed, "angle": 3, "g": f"{name}Platform"}}})
    for lim, y in (("Bottom", bottom - 0.6), ("Top", top + 0.45)):
        L.add({"name": f"{name}Limit{lim}", "tag": "limit", "position": [x, y],
               "colliders": [{"box": [0.8, 0.3], "trigger": True}]})


# 1. Rolling boxes let loose behind the character: keep going.
L.zone("activetrap1", 14, 15.5, 2.5, 5.0)
L.from_template("RollBox", "rollA", 4, 3.0, active=False)
L.from_template("RollBox", "rollB", 8, 3.0, active=False)
L.coin(27.5, 6.6)

# 2. The first lift, up the first cliff; a coin on the way up.
lift("liftA", 45.2, 2.25, 9.25, 0.04)
L.coin(44.9, 7.0)

# 3. An angry crate dropped on the cliff top, and a coin on a crate.
L.zone("activetrap34", 49.5, 51, 9.5, 12)
L.from_template("DropBox", "dropA", 54, 15, active=False)
L.block("crate", 58, 10, "tiles/box", tag="box")
L.coin(58, 11.2, name="boxcoin")

# 4. Spikes spring up on the landing below the cliff.
L.zone("activetrap4", 70, 71.5, 2.5, 5.0)
L.spikes("spikes4", 73, 75, 2.5, active=False)
L.coin(72.2, 6.4)

# 5. The second lift, up the higher cliff.
lift("liftB", 84.3, 2.45, 11.25, 0.05)

# 6. Down to the last stretch, and a last pit.

# 7. Angry crates rest on a shelf above the sky that rides on a "boxcoin"
#    zone, which the director only removes. Walk in, let them fall, jump over.
L.shelf_drop("boxcoin", 202, 203.5, 2.5, (208.2, 209.2, 210.2))
L.coin(206.5, 6.8)

# 8. A rolling box patrols between two crate stacks: jump from stack to stack.
L.from_template("RollBox", "patrol", 232, 3.0)

# 9. Land over a pit that rides on another "boxcoin" zone, under the last coin.
L.vanishing_land("boxcoin", 269, 274, 2.5)
L.coin(271.5, 6.8)

L.director_fields = {"trap1": "rollA", "trap12": "rollB", "trap3": "dropA", "trap4": "spikes4"}
