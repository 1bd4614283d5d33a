"""Level 2, "Crate Valley": things fall from the sky and crates are not what
they seem.

A wooden gate that opens by itself onto a bridge, a red head dropped in
front of the character, a coin above a crate bridge that takes the bridge
away, spikes springing up, an angry crate dropped from above (stompable),
two more red heads, and then a second valley: stairs up to a terrace where a
red head walks between crates, ground that falls away, stones hidden above
the sky, a rolling box between two crate stacks, a goal that is a decoy and a walkway
of crates with a gap, an angry crate and a crate stack before the real goal.
"""

from leveltools import Level
from mapgrid import Grid

W = 362
g = Grid(W)
g.land(0, 1, 16, "W")
g.land(2, 26, 3)
g.water(27, 36)                 # under the bridge that the gate opens onto
g.land(37, 50, 3)
g.land(51, 54, 4)
g.water(55, 61)                 # under the crate bridge of the coin trap
g.land(62, 66, 4)
g.land(67, 90, 3)
g.land(91, 98, 6)
g.water(99, 103)
g.land(104, 112, 6)
g.land(113, 116, 4)
g.land(117, 149, 3)
g.land(150, 152, 4)              # stairs up to the terrace
g.land(153, 155, 5)
g.land(156, 176, 6)              # terrace: a red head walks between two crates
g.water(177, 182)                # under land that falls away
g.land(183, 190, 6)
g.land(191, 227, 3)              # stones wait above the sky here
g.land(228, 229, 5, "B")         # crate stacks; a rolling box between them
g.land(230, 235, 3)
g.land(236, 237, 5, "B")
g.land(238, 268, 3)
g.water(269, 274)                # under the decoy goal
g.land(275, 299, 3)
g.land(300, 344, 5, "B")         # a walkway of crates with a gap in it
g.fill(315, 320, 0, 4, ".")
g.water(315, 320)
g.land(338, 339, 7, "B")         # a stack to climb over on the walkway
g.land(345, W - 3, 3)
g.land(W - 2, W - 1, 16, "W")

L = Level("level2", "TrapLevel2", g.rows(), start=(4, 2.99), goal_x=W - 8)

L.look = "valley"
L.windmill(9)
for x in (16, 44, 78, 120, 146, 188, 241, 296, 350):   # clear of the spikes
    L.prop(x, "props/valley_hay")
for x in (21, 69, 107, 138, 166, 200, 256, 290):   # clear of where hazards drop
    L.prop(x, "props/valley_barrels", order=-5)
L.windmill(225)
L.wheel(52.5, 5.2, angle=1.2, order=-9)
for x, y, img in ((14, 12.5, "scenery/cloud_1"), (48, 13, "scenery/cloud_0"), (83, 12, "scenery/cloud_2"),
                  (118, 13.5, "scenery/cloud_1"), (160, 12.5, "scenery/cloud_0"), (205, 13, "scenery/cloud_2"),
                  (250, 12, "scenery/cloud_1"), (295, 13.5, "scenery/cloud_0"),
                  (340, 12.5, "scenery/cloud_2")):
    L.cloud(x, y, img)

# 1. A wooden gate closes the way; walking up to it swaps it for a bridge.
L.tiled("woodlock", 26, 26, 7, "tiles/wood", tag="wall", layer="Wall", height=9, offset_y=0,
        extra={"children": [{"name": f"woodlock_{i}", "position": [0, i - 4],
                             "sprite": {"image": "tiles/wood", "order": 2}} for i in range(9)]})
L.zone("box1", 22.5, 25.4, 2.5, 5.0)
L.tiled("wood", 27, 36, 2, "tiles/wood", active=False)
L.coin(31.5, 3.3, name="troll1")     # a coin the director only removes

# 2. A red head dropped in front of the character.
L.zone("box2", 41, 42.5, 2.5, 5.0)
L.from_template("RedHead", "troll2", 47, 11, active=False)

# 3. A coin over a bridge of crates: taking it takes the crates away.
L.tiled("destroybox", 55, 61, 3, "tiles/box", tag="box")
L.coin(58, 7.6, name="cointrap")

# 4. Spikes spring up from the ground.
L.zone("box3", 67.6, 68.8, 2.5, 5.0)
L.spikes("troll3", 71, 72, 2.5, active=False)
L.coin(72, 6.2)

# 5. An angry crate dropped from above: jump on it.
L.zone("Activebox", 80, 81.5, 2.5, 5.0)
L.from_template("DropBox", "angryCrate", 85, 11, active=False)
L.coin(89, 3.3)

# 6. A gap on the high ground, and a crate on it to hop before the steps down.
L.block("highCrate", 110, 6, "tiles/box", tag="box")

# 7. Two red heads dropped before the second valley.
L.zone("trap", 124, 125.5, 2.5, 5.0)
L.from_template("RedHead", "redA", 130, 11, active=False)
L.from_template("RedHead", "redB", 135, 12, active=False)

# 7b. A crate left on the road after the drop: hop it on the way to the stairs.
L.block("roadCrate", 141, 3, "tiles/box", tag="box")

# 8. A red head walks the terrace between two crates: jump it or stomp it.
L.block("terraceCrateA", 160, 6, "tiles/box", tag="box")
L.block("terraceCrateB", 169, 6, "tiles/box", tag="box")
L.from_template("RedHead", "walker", 167.9, 6.2)

# 9. The terrace goes on over a pit, but that land rides on a "troll1" zone,
#    which the director only removes. Jump from the crate.
L.vanishing_land("troll1", 177, 182, 5.5)
L.coin(179.5, 9.6)

# 10. Angry crates rest on a shelf above the sky; the shelf rides on another
#     "troll1" zone. Walk in, let them fall ahead, jump over them.
L.shelf_drop("troll1", 202, 203.5, 2.5, (208.2, 209.2, 210.2))

# 11. A rolling box patrols between two crate stacks: jump from stack to stack.
L.from_template("RollBox", "patrol", 232, 3.0)

# 12. A goal and its flag on land that rides on a "troll1" zone: a decoy.
#     The real goal stands at the end.
L.sprite("decoyGoal", 271, 4.5, "tiles/goal", order=4)
L.sprite("decoyFlag", 272.2, 4.5, "tiles/flag", order=-2)
L.vanishing_land("troll1", 269, 274, 2.5)
L.coin(271.5, 6.8)

# 13. Past the decoy, a walkway of crates: a gap, an angry crate waiting
#     awake on the far side and a stack to climb over. Jump the gap, then
#     the crate (or stomp it), then onto the stack and off.
L.from_template("DropBox", "walkwayCrate", 329, 5.0)

# 14. Plain spikes and a crate on the open runs between the crate stacks and
#     the decoy goal and after it, so neither run is empty.
L.spikes("spikesRunA", 245, 246, 2.5)
L.block("runCrate", 258, 3, "tiles/box", tag="box")   # hopped on the way to the decoy
L.spikes("spikesRunB", 285, 286, 2.5)

L.director_fields = {"wood": "wood", "woodlock": "woodlock", "troll2": "troll2", "troll3": "troll3",
                     "Activebox": "angryCrate", "destroybox": "destroybox", "trap1": "redA", "trap2": "redB",
                     "trap3": None, "trap4": None}
