"""Helpers of the road levels: ramming boxes with their turning posts, the
truck and loose planks, placed on a leveltools.Level."""


def ram_box(L, name, x, ground, posts, loose=False, active=True):
    """A ramming box rolling on the ground between two "wall" posts at x
    posts[0] and posts[1]. `loose`: the kind a passing truck knocks loose."""
    y = ground + 0.43
    for i, px in enumerate(posts):
        L.from_template("RamStop", f"{name}Stop{i}", px, ground + 0.8)
    return L.from_template("RamBoxLoose" if loose else "RamBox", name, x, y, active=active)


def truck(L, name, x, ground, speed, active=False, mass=None):
    """A truck standing on the ground, driving at `speed` units per second
    from the moment it is switched on; it faces the way it drives. A heavier
    one is not slowed by a character pushing against it."""
    keys = {"body": {"velocity": [speed, 0]}}
    if mass:
        keys["body"]["mass"] = mass
    if speed < 0:
        keys["sprite"] = {"flipX": True}
    return L.from_template("Truck", name, x, ground + 0.7, active=active, **keys)


def parked_truck(L, name, x, ground):
    """The same truck as scenery you can stand on."""
    return L.block(name, x, ground + 0.7, "scenery/car", size=(2.8, 1.1), order=14,
                   collider={"box": [2.8, 1.1], "offset": [0, -0.15], "friction": 0.6})


def plank(L, name, x0, x1, y):
    """A loose plank (tag "trap1"): level 6's director drops it when the
    character's body hits it."""
    return L.tiled(name, x0, x1, y, "tiles/wood", tag="trap1", height=0.5, offset_y=0.25,
                   extra={"body": {"type": "static"}})
