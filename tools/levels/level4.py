"""Level 4, "Lift Works": two cliffs climbed on geared lifts, with rolling
boxes let loose behind the character, an angry crate dropped on the first
cliff, a coin on a crate and spikes that spring up under the landing; then
angry crates waiting on the path, a third lift up to a cliff top with a hole
hidden under its grass, a trench of red heads and a last lift before the goal.
"""

from leveltools import Level
from mapgrid import Grid

W = 322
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
g.land(105, 149, 3)
g.water(118, 121)
g.fill(118, 121, 1, 2, ".")
g.land(150, 180, 12)             # third cliff, climbed on the third lift
g.fill(162, 165, 0, 11, ".")     # a hole in it, covered by land that falls away
g.water(162, 165)
g.land(181, 205, 3)
g.land(206, 215, 1)              # a trench where red heads hop
g.land(210, 211, 3)              # the pillar in its middle
g.land(216, 259, 3)
g.land(260, 285, 8)              # a last cliff, and steps down to the goal
g.land(286, 289, 6)
g.land(290, 293, 4)
g.land(294, W - 3, 3)
g.land(W - 2, W - 1, 16, "W")

L = Level("level4", "TrapLevel4", g.rows(), start=(4, 2.99), goal_x=W - 8)
# A level of cliffs 9 units over the road: the view is taller than the
# others' so that, jumping off a cliff top, the road below is already in
# sight (the camera kept low enough for it, and still high enough for a
# jump off the top).
L.view_height = 15.5
L.camera = {"YMin": True, "YMinValue": 7.3, "YMax": True, "YMaxValue": 9.4}

L.look = "works"
for x in (12, 40, 70, 116, 140, 175, 200, 232, 275, 300):   # none over spikes
    L.prop(x, "props/works_chimney", order=-6)
for x in (20, 48, 79, 128, 155, 188, 225, 250, 304):   # clear of the crates
    L.prop(x, "props/works_gear")
L.windmill(92)
for x, y, img in ((15, 12.5, "scenery/cloud_1"), (50, 14, "scenery/cloud_0"), (80, 13, "scenery/cloud_2"),
                  (115, 14, "scenery/cloud_1"), (170, 13, "scenery/cloud_0"), (230, 14, "scenery/cloud_2"),
                  (280, 15, "scenery/cloud_1"), (325, 13, "scenery/cloud_0")):
    L.cloud(x, y, img)


# 1. Rolling boxes let loose behind the character: keep going.
L.zone("activetrap1", 14, 15.5, 2.5, 5.0)
L.from_template("RollBox", "rollA", 4, 3.0, active=False)
L.from_template("RollBox", "rollB", 8, 3.0, active=False)
L.spikes("spikesChase", 36, 37, 2.5)   # jumped with the boxes behind

# 2. The first lift, up the first cliff.
L.lift("liftA", 45.2, 2.25, 9.25, 0.06)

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
L.lift("liftB", 84.3, 2.45, 11.25, 0.08)
L.spikes("spikesCliffB", 89, 90, 11.5)  # a hop just off the top of the ride

# 6. Down to the last stretch, and a last pit; spikes where a plain step
#    off the second cliff lands: jump off its edge to clear them.
L.spikes("spikesFoot", 110, 113, 2.5)
L.coin(103, 13.4)   # on the arc of that jump: it shows the way over

# 7. Angry crates wait on the path, awake: jump over them or stomp them.
L.from_template("DropBox", "sitA", 131, 3.0)
L.from_template("DropBox", "sitB", 143, 3.0)

# 8. The third lift, up to a cliff top whose grass hides a hole: that land
#    rides on a "boxcoin" zone, which the director only removes. Jump it;
#    a coin above.
L.lift("liftC", 149.2, 2.25, 11.25, 0.08)
L.vanishing_land("boxcoin", 162, 165, 11.5)
L.coin(163.5, 14.8)

# 9. Red heads hop in a trench too wide to jump; a pillar in the middle is
#    the only step, and they cannot hop up to it.
L.spikes("spikesTop", 197, 198, 2.5)
L.spikes("spikesCliff", 172, 173, 11.5)
L.coin(187.8, 7.3)   # on the way down off the third cliff
L.spikes("spikesLastCliff", 282, 282, 7.5)
L.spikes("spikesFootSteps", 297, 298, 2.5)   # just off the steps down to the goal
L.from_template("RedHead", "trenchA", 208, 1.0)
L.from_template("RedHead", "trenchB", 213.5, 1.0)
L.coin(210.5, 7.0)

# 9b. Spikes on the long flat run after the trench, then a rolling box that
#     hops to and fro between two crates: jump in behind it, then out.
L.spikes("spikesRun", 228, 229, 2.5)
L.block("runCrateA", 238, 3, "tiles/box", tag="box")
L.block("runCrateB", 252, 3, "tiles/box", tag="box")
L.from_template("RollBox", "runRoller", 244, 3.0)

# 10. The last lift, up a cliff where one more angry crate waits, and another
#     at the foot of the steps down to the goal.
L.lift("liftD", 259.2, 2.25, 7.25, 0.06)
L.from_template("DropBox", "sitC", 273, 8.0)
L.from_template("DropBox", "sitD", 309, 3.0)

L.director_fields = {"trap1": "rollA", "trap12": "rollB", "trap3": "dropA", "trap4": "spikes4"}
