"""The shipped levels, in play order (ten per episode), their backgrounds and their tip texts.

Positions are world units: the floor's top is at y = -1.1 and the character walks in from
x = -2.5. Sword points are weapon line units around the hand as drawn (x right, y up; the
drawing area spans |x| <= 0.68 and -0.42 <= y <= 1.32). A drawn sword turns with the arm: with
the arm raised straight up it stands as drawn, and at rest it hangs forward and down.
`at(run, t, point)` tells where a point of the sword is at time t of the run, so pickups and
targets can be put on the path of a good sword.
"""
import math
import os

from levels.design import guard_spots, lazy_stop_spots
from levels.objects import (GROUND, apple, bottle, candle, cat, device, jar, lift, post,
                            shelf, strawberry, table, vase, villain, wall)
from levels.scenery import cloud, window
from levels.sim import add, arm_at, lerp_keys, object_boxes, rotv
from levels.timeline import Enemy, Run


def at(run, t, p):
    hand, angle, _ = arm_at(run, t)
    q = add(hand, rotv(p, angle - 90))
    return (round(q[0], 3), round(q[1], 3))


def up(p, dy):
    return (p[0], p[1] + dy)


LEVELS = []


def tuned(key, default):
    """A throw's (angle, power, spin), or the override THROW_<key>=a,p,s while tuning one."""
    v = os.environ.get("THROW_" + key)
    return tuple(float(x) for x in v.split(",")) if v else default


def level(**kw):
    LEVELS.append(kw)


# 1. First cut: one apple in front of the hand; the stars ask for a blade leaning forward.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
sw = [[0, -0.15], [0, 0.55], [-0.3, 0.95], [-0.6, 1.15]]
a1 = at(r, s + 0.3, (0, 0.9))
level(title="First cut", bg="BG_Meadow", run=r, sword=sw,
      objects=[table(a1[0], a1[1] - 0.2, 0.6), apple("Apple", *a1)],
      stars=[at(r, s + 0.25, sw[-1]), at(r, s + 0.4, sw[-1]), at(r, s + 0.4, sw[2])],
      tips=["TIP_DRAW_THROUGH_HAND", "TIP_LONGER_BLADE", "TIP_STARS"],
      tutorial="Tutorial_DrawThroughHand")

# 2. Reach up: the apple hangs above the swing; a straight blade passes under it.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
sw = [[0, -0.15], [0, 0.45], [-0.35, 0.85], [-0.66, 1.0]]
a1 = at(r, s + 0.4, (-0.55, 0.98))
level(title="Reach up", bg="BG_Meadow", run=r, sword=sw,
      objects=[apple("Apple", *a1)],
      stars=[at(r, s + 0.2, sw[-1]), at(r, s + 0.4, sw[2]), at(r, s + 0.8, sw[-1])],
      tips=["TIP_BEND_FORWARD", "TIP_WATCH_SWING", "TIP_USE_HINT"],
      tutorial_fail="Tutorial_FailTips")

# 3. A stab: the strawberry sits on a shelf above the thrust.
r = Run().walk(0.2)
s = r.t
r.idle(0.3).move("lv_stab").finish()
s += 0.3
sw = [[0, -0.15], [0, 0.6], [-0.45, 1.05], [-0.6, 1.3]]
b1 = at(r, s + 0.25, (-0.5, 1.15))
level(title="Quick stab", bg="BG_Kitchen", run=r, sword=sw,
      objects=[shelf(b1[0] + 0.1, b1[1] - 0.17), strawberry("Strawberry", *b1),
               shelf(1.0, 0.3, 0.45), vase("Vase", 1.0, 0.3)],
      stars=[at(r, s + 0.08, sw[-1]), at(r, s + 0.2, sw[2]), at(r, s + 0.42, sw[-1])],
      tips=["TIP_STAB", "TIP_BEND_FORWARD", "TIP_USE_HINT"])



def high_vase(name, x, foot):
    """A vase on a wall shelf: out of a good sword's way, in a long straight blade's."""
    return [shelf(x, foot, 0.42), vase(name, x, foot)]


def candle_at(name, c, **kw):
    """A candle whose middle is at c."""
    return candle(name, c[0], c[1] - 0.31, **kw)


def lifted(name, x, rise, items, rid=1):
    """A lift whose board carries `items` [(make, name, centre after the rise)]: the board
    rests `rise` below where it delivers them."""
    base = min(c[1] - 0.31 for _, _, c in items)
    nodes = [mk(nm, c[0] - x, c[1] - 0.31 - base) for mk, nm, c in items]
    return lift(name, x, base - rise, rise, nodes, rid=rid)


# 4. Going up: a marker raises a board with two candles into the swing.
r = Run().walk(0.0)
s = r.t
r.trigger(1, at=s - 0.8)
r.move("lv_raise_high").finish()
sw = [[0, -0.15], [0, 0.5], [-0.35, 0.9], [-0.5, 1.25]]
c1 = at(r, s + 0.42, (-0.45, 1.1))
c2 = (c1[0] + 0.35, c1[1] - 0.02)
stand = lambda nm, x, y: candle(nm, x, y)
level(title="Going up", bg="BG_Dusk", run=r, sword=sw,
      objects=[post(c1[0] + 0.18, GROUND + 0.5),
               lifted("Lift", c1[0] + 0.18, 1.0,
                      [(stand, "Candle A", c1), (stand, "Candle B", c2)])],
      stars=[at(r, s + 0.25, sw[-1]), at(r, s + 0.36, sw[-1]), at(r, s + 0.8, sw[-1])],
      tips=["TIP_WATCH_SWING", "TIP_BEND_FORWARD", "TIP_USE_HINT"])

# 5. Mind the vase: a long hanging blade smashes the vase on the way in.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_high").finish()
sw = [[0, -0.15], [0, 0.3], [-0.35, 0.5], [-0.62, 0.55]]
a1 = at(r, s + 0.42, sw[-1])
level(title="Mind the vase", bg="BG_Kitchen", run=r, sword=sw,
      objects=[vase("Vase", 1.35, GROUND), table(1.5, 0.25, 0.5), vase("Vase 2", 1.5, 0.25),
               apple("Apple", *a1)] + high_vase("Vase High", 0.9, 1.1),
      stars=[at(r, s + 0.2, sw[-1]), at(r, s + 0.32, sw[-1]), at(r, s + 0.8, sw[-1])],
      tips=["TIP_AVOID_VASE", "TIP_SHORT_BLADE", "TIP_USE_HINT"])

# 6. Throw it: the first sword flies at the far apple, the second takes the near one.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid")
t_throw = s + 0.35
a_, p_, s_ = tuned("6", (15, 3.5, 2))
r.throw(angle=a_, power=p_, spin=s_, remake=0.0)
r.markers[-2]["time"] = round(t_throw, 4)
r.markers[-1]["time"] = round(s + 1.7, 4)
s2 = r.t
r.move("lv_raise_high").finish()
sw = [[0, -0.15], [0, 0.45], [-0.3, 0.8], [-0.55, 1.1]]
a2 = at(r, s2 + 0.42, sw[-1])
level(title="Throw it", bg="BG_Meadow", run=r, sword=sw,
      objects=[table(3.2, -0.55, 0.6), apple("Apple Far", 3.2, -0.37), apple("Apple Near", *a2)],
      stars=[(1.6, 0.25), at(r, s2 + 0.3, sw[-1]), at(r, s2 + 0.8, sw[-1])],
      tips=["TIP_THROW", "TIP_REMADE", "TIP_USE_HINT"])

# 7. Glass and jars: the bottles break at a touch and end the level; the jars may go.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
sw = [[0, -0.15], [0, 0.35], [-0.3, 0.6], [-0.6, 0.75]]
c1 = at(r, s + 0.4, sw[-1])
c2 = at(r, s + 0.4, sw[2])
level(title="Glass and jars", bg="BG_Kitchen", run=r, sword=sw,
      objects=[bottle("Bottle", 1.45, GROUND), jar("Jar", 0.6, GROUND),
               shelf(1.6, 0.3, 0.4), bottle("Bottle High", 1.6, 0.3),
               candle_at("Candle A", c1), candle_at("Candle B", c2), shelf(0.5, 0.5, 0.4),
               vase("Vase", 0.5, 0.5)],
      stars=[at(r, s + 0.3, sw[-1]), at(r, s + 0.4, sw[-1]), at(r, s + 1.0, sw[2])],
      tips=["TIP_GLASS", "TIP_BEND_BACK", "TIP_USE_HINT"])

# 8. The villain: strike him before his sword reaches you; his friend the vase stays whole.
r = Run().walk(0.0)
s = r.t
r.idle(0.4)
s += 0.4
r.move("lv_raise_mid").finish(1.5)
sw = [[0, -0.15], [0, 0.35], [0.3, 0.6], [0.45, 0.85]]
e = Enemy(1, 3.4).wait(0.4).walk(0.75, 4.5).wait(3.0)
level(title="The villain", bg="BG_Dusk", run=r, enemies=[e], sword=sw,
      objects=[villain(1, 3.4), shelf(1.6, 0.25, 0.5), vase("Vase", 1.6, 0.25)] + high_vase("Vase High", 0.7, 0.5),
      stars=[at(r, s + 0.1, sw[-1]), at(r, s + 0.25, sw[2]), at(r, s + 0.42, sw[-1])],
      tips=["TIP_STRIKE_FIRST", "TIP_AVOID_VASE", "TIP_USE_HINT"])

# 9. Low ceiling: a swing up meets the beam and loses the sword; a low hook passes under.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_top").finish()
sw = [[0, -0.15], [0, 0.3], [0.35, 0.6], [0.62, 0.55]]
c1 = at(r, s + 0.4, (0, 0.3))
level(title="Low ceiling", bg="BG_Night", run=r, sword=sw,
      objects=[wall("Beam", 1.05, 1.13, 2.9, 0.3), candle_at("Candle", (c1[0] + 0.05, c1[1])),
               apple("Apple", *at(r, s + 0.4, (0.6, 0.55)))],
      stars=[at(r, s + 0.3, sw[-1]), at(r, s + 0.8, sw[-1]), at(r, s + 1.0, (0.3, 0.55))],
      tips=["TIP_WALL", "TIP_SHORT_BLADE", "TIP_USE_HINT"])

# 10. Powder keg: stab up at the keg on the high shelf and its knives drop on the candles; the
# vases beside them must stay whole.
r = Run().walk(0.0)
s = r.t
r.idle(0.3).move("lv_stab").finish(2.0)
s += 0.3
sw = [[0, -0.15], [0, 0.3], [-0.3, 0.55], [-0.62, 0.7]]
k = at(r, s + 0.25, sw[-1])
kx = k[0] + 0.05
level(title="Powder keg", bg="BG_Night", run=r, sword=sw,
      objects=[shelf(kx, k[1] - 0.22, 0.5), post(kx + 0.3, k[1] - 0.26),
               device("Keg", kx, k[1], [(-0.02, -0.12), (0.21, -0.12), (0.1, -0.18)]),
               cat("Cat", kx - 0.55, GROUND), candle("Candle A", kx, GROUND),
               candle("Candle B", kx + 0.22, GROUND), vase("Vase", kx + 0.6, GROUND)] + high_vase("Vase High", 0.7, 0.3),
      stars=[at(r, s + 0.08, sw[-1]), at(r, s + 0.2, sw[2]), at(r, s + 0.42, sw[-1])],
      tips=["TIP_KEG", "TIP_AVOID_VASE", "TIP_USE_HINT"])

# ---- Episode 2 ----

# 11. The guard apple: striking it first makes the vase in the way harmless.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid")
r.walk(1.0, 0.8)
s2 = r.t
r.move("lv_raise_mid").finish()
sw = [[0, -0.15], [0, 0.35], [-0.3, 0.6], [-0.62, 0.7]]
a1 = at(r, s + 0.4, sw[-1])
v1 = at(r, s2 + 0.25, sw[2])
level(title="The guard apple", bg="BG_Meadow", run=r, sword=sw,
      objects=[apple("Apple", *a1, guards=["Vase"]), table(v1[0], v1[1] - 0.3, 0.5),
               vase("Vase", v1[0], v1[1] - 0.3), candle_at("Candle", at(r, s2 + 0.4, sw[-1])),
               shelf(1.5, 0.5, 0.45), vase("Vase High", 1.5, 0.5)],
      stars=[at(r, s + 0.25, sw[-1]), at(r, s + 0.8, sw[-1]), at(r, s2 + 0.8, sw[-1])],
      tips=["TIP_GUARD", "TIP_BEND_FORWARD", "TIP_USE_HINT"])

# 12. Throw over the glass: the bottle on the floor must stay whole.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid")
a_, p_, s_ = tuned("12", (20, 3.5, 2))
r.throw(angle=a_, power=p_, spin=s_, remake=0.0)
r.markers[-2]["time"] = round(s + 0.35, 4)
r.markers[-1]["time"] = round(s + 1.7, 4)
s2 = r.t
r.move("lv_raise_high").finish()
sw = [[0, -0.15], [0, 0.3], [-0.35, 0.55], [-0.62, 0.6]]
level(title="Over the glass", bg="BG_Kitchen", run=r, sword=sw,
      objects=[bottle("Bottle", 1.35, GROUND), jar("Jar", 2.1, GROUND),
               table(3.0, -0.45, 0.6), candle("Candle", 3.0, -0.45),
               apple("Apple", *at(r, s2 + 0.42, sw[-1]))],
      stars=[(1.5, 0.5), at(r, s2 + 0.3, sw[-1]), at(r, s2 + 0.8, sw[-1])],
      tips=["TIP_THROW", "TIP_GLASS", "TIP_USE_HINT"])

# 13. The shield bearer: the shield knocks a sword loose; strike over it.
r = Run().walk(0.0)
s = r.t
r.idle(0.2)
s += 0.2
r.move("lv_raise_mid").finish(1.5)
sw = [[0, -0.15], [0, 0.3], [-0.35, 0.55], [-0.62, 0.65]]
e = Enemy(1, 3.4).wait(0.2).walk(0.75, 6.0).wait(3.0)
level(title="The shield", bg="BG_Dusk", run=r, enemies=[e], sword=sw,
      objects=[villain(1, 3.4, shield=True)],
      stars=[at(r, s + 0.25, sw[-1]), at(r, s + 0.4, sw[-1]), at(r, s + 0.8, sw[2])],
      tips=["TIP_SHIELD", "TIP_STRIKE_FIRST", "TIP_USE_HINT"])

# 14. Rising candles: the lift brings the guard candle up; then the vase may be touched.
r = Run().walk(0.0)
s = r.t
r.trigger(1, at=s - 0.8)
r.move("lv_raise_high")
r.walk(0.9, 0.8)
s2 = r.t
r.move("lv_raise_mid").finish()
sw = [[0, -0.15], [0, 0.4], [-0.35, 0.75], [-0.6, 0.95]]
c1 = at(r, s + 0.42, sw[-1])
v1 = at(r, s2 + 0.25, sw[2])
stand = lambda nm, x, y: candle(nm, x, y, guards=["Vase"])
level(title="Rising candles", bg="BG_Night", run=r, sword=sw,
      objects=[post(c1[0], GROUND + 0.4),
               lifted("Lift", c1[0], 0.9, [(stand, "Candle A", c1)]),
               shelf(v1[0], v1[1] - 0.3, 0.45), vase("Vase", v1[0], v1[1] - 0.3),
               candle_at("Candle B", at(r, s2 + 0.4, sw[-1])), shelf(1.7, 0.8, 0.45),
               vase("Vase High", 1.7, 0.8)],
      stars=[at(r, s + 0.25, sw[-1]), at(r, s + 0.8, sw[-1]), at(r, s2 + 0.8, sw[-1])],
      tips=["TIP_GUARD", "TIP_WATCH_SWING", "TIP_USE_HINT"])

# 15. The stone pillar: a long stab meets the pillar and loses the sword; burst the keg instead.
r = Run().walk(0.0)
s = r.t
r.idle(0.3).move("lv_stab").finish(2.0)
s += 0.3
sw = [[0, -0.15], [0, 0.15], [-0.3, 0.45], [-0.62, 0.7]]
k = at(r, s + 0.25, sw[-1])
kx = k[0] + 0.05
top = k[1] - 0.25
level(title="The stone pillar", bg="BG_Night", run=r, sword=sw,
      objects=[wall("Pillar", 1.8, -0.35, 0.3, 1.5), shelf(kx, k[1] - 0.22, 0.5),
               post(kx - 0.25, k[1] - 0.26),
               device("Keg", kx, k[1], [(-0.02, -0.12), (0.21, -0.12), (0.1, -0.18)]),
               candle("Candle A", kx, GROUND), candle("Candle B", kx + 0.22, GROUND),
               cat("Cat", kx - 0.35, GROUND)] + high_vase("Vase", 0.5, 0.3),
      stars=[at(r, s + 0.08, sw[-1]), at(r, s + 0.2, sw[2]), at(r, s + 0.42, sw[-1])],
      tips=["TIP_KEG", "TIP_WALL", "TIP_USE_HINT"])

# 16. The long throw: across the jars to the far strawberry, then a cut upwards.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_high")
a_, p_, s_ = tuned("16", (20, 4.5, 2))
r.throw(angle=a_, power=p_, spin=s_, remake=0.0)
r.markers[-2]["time"] = round(s + 0.38, 4)
r.markers[-1]["time"] = round(s + 1.7, 4)
s2 = r.t
r.move("lv_raise_mid").finish()
sw = [[0, -0.15], [0, 0.35], [-0.3, 0.6], [-0.6, 0.75]]
level(title="The long throw", bg="BG_Meadow", run=r, sword=sw,
      objects=[jar("Jar A", 1.5, GROUND), bottle("Bottle", 1.95, GROUND), jar("Jar B", 2.4, GROUND),
               table(3.6, -0.5, 0.6), strawberry("Strawberry", 3.6, -0.34),
               apple("Apple", *at(r, s2 + 0.4, sw[-1]))] + high_vase("Vase", 1.5, -0.5),
      stars=[(2.0, 1.0), at(r, s2 + 0.25, sw[-1]), at(r, s2 + 0.8, sw[-1])],
      tips=["TIP_THROW", "TIP_HEAVY", "TIP_USE_HINT"])

# 17. Cat nap: the cat sleeps on the shelf; the guard apple makes her safe to brush.
r = Run().walk(0.0)
s = r.t
r.trigger(1, at=s + 1.0)
r.move("lv_raise_mid")
r.move("lv_raise_high").finish()
sw = [[0, -0.15], [0, 0.35], [-0.3, 0.6], [-0.6, 0.7]]
a1 = at(r, s + 0.4, sw[-1])
c2 = at(r, s + 1.6 + 0.42, sw[-1])
stand = lambda nm, x, y: strawberry(nm, x, y + 0.16)
level(title="Cat nap", bg="BG_Kitchen", run=r, sword=sw,
      objects=[apple("Apple", *a1, guards=["Cat"]), shelf(1.95, 0.2, 0.7), cat("Cat", 1.95, 0.2),
               lifted("Lift", c2[0], 0.6, [(stand, "Strawberry", (c2[0], c2[1] + 0.15))])],
      stars=[at(r, s + 0.25, sw[-1]), at(r, s + 1.6 + 0.3, sw[-1]), at(r, s + 1.6 + 0.8, sw[2])],
      tips=["TIP_GUARD", "TIP_CAT", "TIP_USE_HINT"])

# 18. Two villains: one after the other, each struck as he comes.
r = Run().walk(0.0)
s = r.t
r.idle(0.3)
s += 0.3
r.move("lv_raise_mid")
r.idle(0.6)
s2 = r.t
r.move("lv_raise_mid").finish(1.5)
sw = [[0, -0.15], [0, 0.35], [0.3, 0.6], [0.45, 0.85]]
e1 = Enemy(1, 3.2).walk(0.75, 4.5).wait(3.0)
e2 = Enemy(2, 4.6).wait(1.2).walk(0.75, 5.0).wait(3.0)
level(title="Two villains", bg="BG_Night", run=r, enemies=[e1, e2], sword=sw,
      objects=[villain(1, 3.2), villain(2, 4.6), shelf(1.6, 0.25, 0.5),
               vase("Vase", 1.6, 0.25)] + high_vase("Vase High", 0.7, 0.5),
      stars=[at(r, s + 0.3, sw[-1]), at(r, s2 + 0.3, sw[-1]), at(r, s2 + 0.8, sw[-1])],
      tips=["TIP_STRIKE_FIRST", "TIP_TWO_SWINGS", "TIP_USE_HINT"])

# 19. Keg toss: the thrown sword bursts the far keg and its knives take the candles.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid")
a_, p_, s_ = tuned("19", (15, 3.8, 2))
r.throw(angle=a_, power=p_, spin=s_, remake=0.0)
r.markers[-2]["time"] = round(s + 0.35, 4)
r.markers[-1]["time"] = round(s + 1.7, 4)
s2 = r.t
r.move("lv_raise_high").finish(2.0)
sw = [[0, -0.15], [0, 0.3], [-0.35, 0.55], [-0.62, 0.6]]
level(title="Keg toss", bg="BG_Dusk", run=r, sword=sw,
      objects=[table(2.6, -0.45, 0.5), device("Keg", 2.6, -0.22, [(0.3, 0.05), (-0.3, 0.05),
                                                               (0.25, 0.25)]),
               candle("Candle A", 2.1, GROUND), candle("Candle B", 3.1, GROUND),
               bottle("Bottle", 1.4, GROUND),
               apple("Apple", *at(r, s2 + 0.42, sw[-1]))],
      stars=[(1.4, 0.6), at(r, s2 + 0.3, sw[-1]), at(r, s2 + 0.8, sw[-1])],
      tips=["TIP_KEG", "TIP_THROW", "TIP_USE_HINT"])

# 20. Last stand: the lift drops the villain's friend in; a beam above, a vase behind.
r = Run().walk(0.0)
s = r.t
r.trigger(1, at=s + 0.2)
r.idle(0.4)
s += 0.4
r.move("lv_raise_top").finish(1.5)
sw = [[0, -0.15], [0, 0.3], [0.35, 0.6], [0.62, 0.55]]
e = Enemy(1, 3.4).wait(0.2).walk(0.75, 4.6).wait(3.0)
c1 = at(r, s + 0.4, (0, 0.3))
level(title="Last stand", bg="BG_Night", run=r, enemies=[e], sword=sw,
      objects=[villain(1, 3.4), wall("Beam", 1.05, 1.13, 2.9, 0.3),
               lifted("Lift", c1[0] + 0.05, -0.8, [(lambda nm, x, y: candle(nm, x, y), "Candle", c1)])],
      stars=[at(r, s + 0.3, sw[-1]), at(r, s + 0.8, sw[-1]), at(r, s + 1.0, (0.3, 0.55))],
      tips=["TIP_WALL", "TIP_STRIKE_FIRST", "TIP_USE_HINT"])

BACKGROUNDS = {
    # name: sky, hills, sun, ground, extra shapes
    "BG_Meadow": ("#BFE3F2", "#8CC084", "#FFE066", "#7A5C45", [cloud(1.5, 3.0), cloud(4.5, 3.6, 0.8)]),
    "BG_Dusk": ("#F6BD9B", "#9C89B8", "#FFF1B5", "#5E4B3C", [cloud(2.8, 3.2, 0.9)]),
    "BG_Kitchen": ("#F1E3D3", "#E9C46A", "#F4A261", "#8D6E63", [window(1.2, 2.2), window(4.2, 2.2)]),
    "BG_Night": ("#2E3A59", "#4A5A7A", "#FFF1B5", "#3D3A4B", [cloud(3.5, 3.4, 0.7)]),
}

TEXTS = {
    "en": {
        "TIP_DRAW_THROUGH_HAND": "Start your stroke on the hand and draw the blade out of it.",
        "TIP_LONGER_BLADE": "A longer blade reaches further, but it also hits more.",
        "TIP_STARS": "Bend the tip forward to collect every star.",
        "TIP_BEND_FORWARD": "The arm only rises so far: bend the blade's tip to the left to reach higher.",
        "TIP_WATCH_SWING": "Watch the swing in the preview, then draw for it.",
        "TIP_USE_HINT": "Stuck? Tap HINT to see a sword that works.",
        "TIP_STAB": "The stab thrusts straight ahead: bend the tip to reach the shelf.",
        "TIP_AVOID_VASE": "Don't touch the vase!",
        "TIP_SHORT_BLADE": "A short, bent blade keeps away from what must be spared.",
        "TIP_THROW": "The first sword is thrown: its weight and shape decide where it lands.",
        "TIP_REMADE": "A new sword appears in the hand after each throw.",
        "TIP_GLASS": "Glass breaks at a touch, and then the level is lost.",
        "TIP_BEND_BACK": "Hang the blade low and it sweeps the floor.",
        "TIP_STRIKE_FIRST": "Strike the villain before his sword reaches you.",
        "TIP_WALL": "Stone knocks the sword out of the hand. Keep the blade clear of it.",
        "TIP_KEG": "Burst the keg: its knives fly where your sword can't go.",
        "TIP_GUARD": "Some targets guard a vase: strike them first and the vase is safe to touch.",
        "TIP_SHIELD": "The shield knocks your sword away. Go over it.",
        "TIP_HEAVY": "More ink makes a heavier sword that flies less far.",
        "TIP_CAT": "Let the cat sleep: strike the apple first.",
        "TIP_TWO_SWINGS": "Two villains, two swings: one sword must serve both.",
        "TUTORIAL_HINT": "Try the hint: it shows a sword that wins.",
    },
    "ko": {
        "TIP_DRAW_THROUGH_HAND": "손에서 선을 시작해 칼날을 그려 보세요.",
        "TIP_LONGER_BLADE": "칼날이 길수록 멀리 닿지만, 더 많은 것을 건드려요.",
        "TIP_STARS": "칼끝을 앞으로 구부리면 별을 모두 모을 수 있어요.",
        "TIP_BEND_FORWARD": "팔은 어느 높이까지만 올라가요. 칼끝을 왼쪽으로 구부려 더 높이 닿게 하세요.",
        "TIP_WATCH_SWING": "미리보기로 휘두르는 동작을 보고 그에 맞게 그려 보세요.",
        "TIP_USE_HINT": "막혔나요? 힌트를 눌러 통하는 검을 보세요.",
        "TIP_STAB": "찌르기는 곧장 앞으로 나가요. 칼끝을 구부려 선반에 닿게 하세요.",
        "TIP_AVOID_VASE": "꽃병은 건드리지 마세요!",
        "TIP_SHORT_BLADE": "짧고 굽은 칼날은 지켜야 할 물건을 피해 가요.",
        "TIP_THROW": "첫 번째 검은 던져져요. 무게와 모양이 떨어질 곳을 정해요.",
        "TIP_REMADE": "던질 때마다 손에 새 검이 생겨요.",
        "TIP_GLASS": "유리는 살짝만 닿아도 깨지고, 그러면 실패예요.",
        "TIP_BEND_BACK": "칼날을 낮게 늘어뜨리면 바닥을 쓸고 지나가요.",
        "TIP_STRIKE_FIRST": "악당의 칼이 닿기 전에 먼저 베세요.",
        "TIP_WALL": "돌에 닿으면 검이 손에서 떨어져요. 칼날이 닿지 않게 하세요.",
        "TIP_KEG": "통을 터뜨리세요. 칼날 조각이 검이 못 가는 곳까지 날아가요.",
        "TIP_GUARD": "꽃병을 지키는 목표가 있어요. 그것을 먼저 베면 꽃병을 건드려도 괜찮아요.",
        "TIP_SHIELD": "방패는 검을 튕겨 내요. 방패 위로 노리세요.",
        "TIP_HEAVY": "잉크를 많이 쓰면 검이 무거워져 덜 멀리 날아가요.",
        "TIP_CAT": "고양이는 재워 두세요. 사과를 먼저 베세요.",
        "TIP_TWO_SWINGS": "악당 둘, 휘두르기 둘. 검 하나로 둘 다 상대해야 해요.",
        "TUTORIAL_HINT": "힌트를 써 보세요. 이기는 검을 보여 줘요.",
    },
    "ar": {
        "TIP_DRAW_THROUGH_HAND": "ابدأ الخط من اليد وارسم النصل خارجًا منها.",
        "TIP_LONGER_BLADE": "النصل الأطول يصل أبعد، لكنه يصيب أشياء أكثر.",
        "TIP_STARS": "اثنِ طرف النصل إلى الأمام لتجمع كل النجوم.",
        "TIP_BEND_FORWARD": "الذراع لا ترتفع إلا إلى حدّ معيّن: اثنِ طرف النصل إلى اليسار لتصل أعلى.",
        "TIP_WATCH_SWING": "شاهد الضربة في المعاينة ثم ارسم لها.",
        "TIP_USE_HINT": "عالق؟ اضغط على التلميح لترى سيفًا ينجح.",
        "TIP_STAB": "الطعنة تندفع إلى الأمام مباشرة: اثنِ الطرف لتصل إلى الرف.",
        "TIP_AVOID_VASE": "لا تلمس المزهرية!",
        "TIP_SHORT_BLADE": "النصل القصير المنحني يبتعد عمّا يجب أن يبقى سالمًا.",
        "TIP_THROW": "السيف الأول يُرمى: وزنه وشكله يحدّدان أين يسقط.",
        "TIP_REMADE": "يظهر سيف جديد في اليد بعد كل رمية.",
        "TIP_GLASS": "الزجاج ينكسر بلمسة، وعندها تخسر المرحلة.",
        "TIP_BEND_BACK": "إذا تدلّى النصل منخفضًا فإنه يكنس الأرض.",
        "TIP_STRIKE_FIRST": "اضرب الشرير قبل أن يصل إليك سيفه.",
        "TIP_WALL": "الحجر يُسقط السيف من اليد. أبعِد النصل عنه.",
        "TIP_KEG": "فجّر البرميل: سكاكينه تطير حيث لا يصل سيفك.",
        "TIP_GUARD": "بعض الأهداف تحرس المزهرية: اضربها أولًا فتصبح المزهرية آمنة اللمس.",
        "TIP_SHIELD": "الدرع يُبعد سيفك. اضرب من فوقه.",
        "TIP_HEAVY": "الحبر الأكثر يصنع سيفًا أثقل يطير مسافة أقصر.",
        "TIP_CAT": "دع القطة نائمة: اضرب التفاحة أولًا.",
        "TIP_TWO_SWINGS": "شريران وضربتان: سيف واحد يجب أن يكفي لهما.",
        "TUTORIAL_HINT": "جرّب التلميح: إنه يُظهر سيفًا يفوز.",
    },
    "fa": {
        "TIP_DRAW_THROUGH_HAND": "خط را از دست شروع کن و تیغه را از آن بیرون بکش.",
        "TIP_LONGER_BLADE": "تیغهٔ بلندتر دورتر می‌رسد، اما به چیزهای بیشتری هم می‌خورد.",
        "TIP_STARS": "نوک تیغه را به جلو خم کن تا همهٔ ستاره‌ها را جمع کنی.",
        "TIP_BEND_FORWARD": "دست فقط تا جایی بالا می‌رود: نوک تیغه را به چپ خم کن تا بالاتر برسد.",
        "TIP_WATCH_SWING": "ضربه را در پیش‌نمایش ببین و بعد برایش بکش.",
        "TIP_USE_HINT": "گیر کردی؟ راهنما را بزن تا شمشیری که کار می‌کند را ببینی.",
        "TIP_STAB": "ضربهٔ فرو کردن مستقیم جلو می‌رود: نوک را خم کن تا به قفسه برسد.",
        "TIP_AVOID_VASE": "به گلدان دست نزن!",
        "TIP_SHORT_BLADE": "تیغهٔ کوتاه و خمیده از چیزی که باید سالم بماند دور می‌ماند.",
        "TIP_THROW": "شمشیر اول پرتاب می‌شود: وزن و شکلش تعیین می‌کند کجا فرود بیاید.",
        "TIP_REMADE": "بعد از هر پرتاب شمشیر تازه‌ای در دست ظاهر می‌شود.",
        "TIP_GLASS": "شیشه با یک تماس می‌شکند و مرحله را می‌بازی.",
        "TIP_BEND_BACK": "اگر تیغه پایین آویزان باشد، زمین را جارو می‌کند.",
        "TIP_STRIKE_FIRST": "پیش از آن‌که شمشیر شرور به تو برسد، ضربه بزن.",
        "TIP_WALL": "سنگ شمشیر را از دست می‌اندازد. تیغه را از آن دور نگه دار.",
        "TIP_KEG": "بشکه را بترکان: چاقوهایش به جایی می‌روند که شمشیرت نمی‌رسد.",
        "TIP_GUARD": "بعضی هدف‌ها نگهبان گلدان‌اند: اول آن‌ها را بزن تا دست زدن به گلدان بی‌خطر شود.",
        "TIP_SHIELD": "سپر شمشیرت را پس می‌زند. از بالای آن بزن.",
        "TIP_HEAVY": "جوهر بیشتر شمشیر سنگین‌تری می‌سازد که کمتر دور می‌رود.",
        "TIP_CAT": "بگذار گربه بخوابد: اول سیب را بزن.",
        "TIP_TWO_SWINGS": "دو شرور، دو ضربه: یک شمشیر باید برای هر دو کافی باشد.",
        "TUTORIAL_HINT": "راهنما را امتحان کن: شمشیری برنده نشان می‌دهد.",
    },
}

# ---- Episodes 3 and 4: built around their hint swords ----
# Targets and stars sit on the path of the hint sword (`at`), and protected vases go where the
# designer's simulation finds straight strokes passing but never the hint (`guard_spots`); the
# game has the last word (`inkblade level-report`).


def designed(title, bg, run, sw, hits, stars, tips, guards=4, extra=(), enemies=(),
             gx=(-0.8, 2.8), gy=(GROUND, 1.6), clearance=0.25, **kw):
    """A level whose targets are `hits` [(make, name, time, point of the sword)] and whose stars
    are [(time, point)], with up to `guards` vases placed against straight strokes."""
    objects = [mk(name, *at(run, t, p)) for mk, name, t, p in hits] + list(extra)
    star_at = [at(run, t, p) for t, p in stars]
    lv = dict(title=title, bg=bg, run=run, sword=sw, objects=objects, stars=star_at, tips=tips,
              enemies=list(enemies), **kw)
    keep = [(x - 0.45, y - 0.85, x + 0.45, y + 0.35) for x, y in star_at]
    for n, s, b in object_boxes(lv):
        keep.append((b[0] - b[2] - 0.3, b[1] - b[3] - 0.7, b[0] + b[2] + 0.3, b[1] + b[3] + 0.1))
    taken = [(b[0], b[1] - b[3]) for n, s, b in object_boxes(lv) if s["kind"] == "protect"]
    spots, _ = guard_spots(run, sw, guards, gx, gy, taken=taken, keep_out=keep,
                           clearance=clearance)
    for k, (x, y) in enumerate(spots):
        name = "Vase %d" % (k + 1)
        objects += [vase(name, x, GROUND)] if y <= GROUND + 0.01 else high_vase(name, x, y)
    level(**lv)


def apple_at(name, x, y):
    return apple(name, x, y)


def berry_at(name, x, y):
    return strawberry(name, x, y)


def candle_mid(name, x, y):
    return candle(name, x, y - 0.31)


HOOK_R = [[0, -0.15], [0, 0.5], [0.35, 0.85], [0.62, 0.8]]
HOOK_R_LOW = [[0, -0.15], [0, 0.3], [0.4, 0.5], [0.62, 0.35]]
HOOK_L_DOWN = [[0, -0.15], [0, 0.45], [-0.4, 0.65], [-0.62, 0.45]]
S_CURVE = [[0, -0.15], [0, 0.3], [-0.3, 0.55], [0, 0.85], [0.3, 1.1]]
S_CURVE_R = [[0, -0.15], [0, 0.3], [0.3, 0.55], [0, 0.85], [-0.3, 1.1]]
SPOON = [[0, -0.15], [0, 0.55], [-0.2, 0.7], [-0.25, 0.95], [-0.05, 1.1], [0.15, 0.95],
         [0.1, 0.7], [0, 0.55]]
WIDE_ARC = [[0, -0.15], [0, 0.2], [-0.25, 0.6], [-0.45, 0.95], [-0.6, 1.3]]
LONG_REACH = [[0, -0.15], [0, 1.25], [-0.3, 1.3]]
FORK = [[0.45, 0.75], [0, 0.75], [0, -0.15], [0, 0.25], [0.45, 0.25]]


def zigzag(width, rows, top=1.28, bottom=0.2):
    pts = [[0, -0.15], [0, bottom]]
    for i in range(rows):
        y = bottom + (top - bottom) * (i + 1) / rows
        pts.append([round(width if i % 2 == 0 else -width, 3), round(y, 3)])
    return pts


def loop(radius, cy, start=0.35):
    pts = [[0, -0.15], [0, start]]
    for k in range(1, 13):
        a = -math.pi / 2 + 2 * math.pi * k / 12
        pts.append([round(radius * math.cos(a), 3), round(cy + radius * math.sin(a), 3)])
    return pts


# 21. Hook the other way: the apple hangs behind the swing's top.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
designed("The other way", "BG_Meadow", r, HOOK_R,
         [(apple_at, "Apple", s + 0.4, HOOK_R[-1])],
         [(s + 0.25, HOOK_R[-1]), (s + 0.35, HOOK_R[2]), (s + 0.8, HOOK_R[-1])],
         ["TIP_BEND_BACK", "TIP_WATCH_SWING", "TIP_USE_HINT"], guards=4)

# 22. Low hook: the candle stands low behind the hand.
r = Run().walk(0.2)
s = r.t
r.move("lv_raise_high").finish()
designed("Low hook", "BG_Kitchen", r, HOOK_R_LOW,
         [(candle_mid, "Candle", s + 0.42, HOOK_R_LOW[-1])],
         [(s + 0.2, HOOK_R_LOW[-1]), (s + 0.3, HOOK_R_LOW[2]), (s + 0.9, HOOK_R_LOW[-1])],
         ["TIP_SHORT_BLADE", "TIP_AVOID_VASE", "TIP_USE_HINT"], guards=4)

# 23. Down the hook: a blade bent down to the left takes the strawberry under the shelf.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_top").finish()
designed("Down the hook", "BG_Dusk", r, HOOK_L_DOWN,
         [(berry_at, "Strawberry", s + 0.4, HOOK_L_DOWN[-1])],
         [(s + 0.2, HOOK_L_DOWN[-1]), (s + 0.3, HOOK_L_DOWN[2]), (s + 0.8, HOOK_L_DOWN[-1])],
         ["TIP_BEND_FORWARD", "TIP_AVOID_VASE", "TIP_USE_HINT"], guards=4)

# 24. The S: two targets, one on each bend.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
designed("The S", "BG_Meadow", r, S_CURVE,
         [(apple_at, "Apple", s + 0.4, S_CURVE[2]), (berry_at, "Strawberry", s + 0.4, S_CURVE[-1])],
         [(s + 0.25, S_CURVE[-1]), (s + 0.3, S_CURVE[2]), (s + 0.8, S_CURVE[-1])],
         ["TIP_BEND_FORWARD", "TIP_BEND_BACK", "TIP_USE_HINT"], guards=4)

# 25. Stab and S: the stab thrusts an S between two vases.
r = Run().walk(0.2)
s = r.t
r.idle(0.3).move("lv_stab").finish()
s += 0.3
designed("Stab the S", "BG_Kitchen", r, S_CURVE_R,
         [(candle_mid, "Candle", s + 0.25, S_CURVE_R[2]), (apple_at, "Apple", s + 0.25, S_CURVE_R[-1])],
         [(s + 0.08, S_CURVE_R[-1]), (s + 0.2, S_CURVE_R[3]), (s + 0.42, S_CURVE_R[-1])],
         ["TIP_STAB", "TIP_AVOID_VASE", "TIP_USE_HINT"], guards=4, clearance=0.4)

# 26. The spoon: a bowl at the tip scoops the strawberry off the high shelf.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_high").finish()
designed("The spoon", "BG_Kitchen", r, SPOON,
         [(berry_at, "Strawberry", s + 0.42, SPOON[4])],
         [(s + 0.25, SPOON[4]), (s + 0.36, SPOON[2]), (s + 0.8, SPOON[5])],
         ["TIP_SPOON", "TIP_AVOID_VASE", "TIP_USE_HINT"], guards=4)

# 27. Wide arc: the cheer sweeps a long curved blade over the candles.
r = Run().walk(1.6)
s = r.t
r.move("lv_cheer").finish()
designed("Wide arc", "BG_Dusk", r, WIDE_ARC,
         [(candle_mid, "Candle A", s + 0.25, WIDE_ARC[-1]), (candle_mid, "Candle B", s + 0.1, WIDE_ARC[3])],
         [(s + 0.15, WIDE_ARC[-1]), (s + 0.3, WIDE_ARC[2]), (s + 0.45, WIDE_ARC[-1])],
         ["TIP_WATCH_SWING", "TIP_AVOID_VASE", "TIP_USE_HINT"], guards=0)

# 28. Long reach: straight up to the top of the area, then a short bend.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_low").finish()
designed("Long reach", "BG_Night", r, LONG_REACH,
         [(apple_at, "Apple", s + 0.4, LONG_REACH[-1])],
         [(s + 0.2, LONG_REACH[-1]), (s + 0.4, LONG_REACH[1]), (s + 0.8, LONG_REACH[-1])],
         ["TIP_LONGER_BLADE", "TIP_AVOID_VASE", "TIP_USE_HINT"], guards=4, clearance=0.4)

# 29. The fork: two tines, two apples, a vase between them.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
designed("The fork", "BG_Meadow", r, FORK,
         [(apple_at, "Apple A", s + 0.4, FORK[0]), (apple_at, "Apple B", s + 0.4, FORK[-1])],
         [(s + 0.25, FORK[0]), (s + 0.3, FORK[-1]), (s + 0.8, FORK[0])],
         ["TIP_TWO_TINES", "TIP_AVOID_VASE", "TIP_USE_HINT"], guards=4)

# 30. Hook and keg: a right hook bursts the keg behind; its knives take the candles.
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_high").finish(2.0)
k = at(r, s + 0.42, HOOK_R[-1])
designed("Hook the keg", "BG_Night", r, HOOK_R, [],
         [(s + 0.2, HOOK_R[-1]), (s + 0.3, HOOK_R[2]), (s + 0.9, HOOK_R[-1])],
         ["TIP_KEG", "TIP_BEND_BACK", "TIP_USE_HINT"], guards=4,
         extra=[shelf(k[0], k[1] - 0.22, 0.5),
                device("Keg", k[0], k[1], [(-0.02, -0.12), (0.21, -0.12), (0.1, -0.18)]),
                candle("Candle A", k[0], GROUND), candle("Candle B", k[0] + 0.22, GROUND)])

# ---- Episode 4: ink ----

# 31. Zig-zag: three heights at once.
ZZ3 = zigzag(0.6, 3, top=1.25)
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
designed("Zig-zag", "BG_Meadow", r, ZZ3,
         [(apple_at, "Apple A", s + 0.4, ZZ3[2]), (apple_at, "Apple B", s + 0.4, ZZ3[3]),
          (apple_at, "Apple C", s + 0.4, ZZ3[4])],
         [(s + 0.25, ZZ3[-1]), (s + 0.3, ZZ3[2]), (s + 0.8, ZZ3[-1])],
         ["TIP_ZIGZAG", "TIP_INK", "TIP_USE_HINT"], guards=4)

# 32. The loop: a ring around the tip.
LP = loop(0.5, 0.8)
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
designed("The loop", "BG_Dusk", r, LP,
         [(berry_at, "Strawberry", s + 0.4, LP[5]), (apple_at, "Apple", s + 0.4, LP[11])],
         [(s + 0.25, LP[8]), (s + 0.3, LP[2]), (s + 0.8, LP[8])],
         ["TIP_LOOP", "TIP_INK", "TIP_USE_HINT"], guards=4, clearance=0.4)

# 33. Wide zig-zag: four candles, four corners.
ZZ4 = zigzag(0.55, 4)
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_high").finish()
designed("Four corners", "BG_Kitchen", r, ZZ4,
         [(candle_mid, "Candle %s" % c, s + 0.42, ZZ4[2 + i]) for i, c in enumerate("ABCD")],
         [(s + 0.25, ZZ4[-1]), (s + 0.3, ZZ4[3]), (s + 0.9, ZZ4[-1])],
         ["TIP_ZIGZAG", "TIP_INK", "TIP_USE_HINT"], guards=4)

# 34. Loop and stab: the stab pushes a ring through two apples.
LP2 = loop(0.52, 0.78)
r = Run().walk(0.2)
s = r.t
r.idle(0.3).move("lv_stab").finish()
s += 0.3
designed("Ring thrust", "BG_Night", r, LP2,
         [(apple_at, "Apple A", s + 0.25, LP2[4]), (apple_at, "Apple B", s + 0.25, LP2[10])],
         [(s + 0.08, LP2[7]), (s + 0.2, LP2[3]), (s + 0.42, LP2[7])],
         ["TIP_LOOP", "TIP_STAB", "TIP_USE_HINT"], guards=4, clearance=0.4)

# 35. The comb: five heights on the cheer.
ZZ5 = zigzag(0.35, 5)
r = Run().walk(1.2)
s = r.t
r.move("lv_cheer").finish()
designed("The comb", "BG_Meadow", r, ZZ5,
         [(apple_at, "Apple A", s + 0.2, ZZ5[3]), (berry_at, "Strawberry", s + 0.2, ZZ5[5]),
          (apple_at, "Apple B", s + 0.2, ZZ5[6])],
         [(s + 0.1, ZZ5[-1]), (s + 0.3, ZZ5[4]), (s + 0.45, ZZ5[-1])],
         ["TIP_ZIGZAG", "TIP_INK", "TIP_USE_HINT"], guards=4)

# 36. Spoon and fork together: a long double bend.
SF = [[0, -0.15], [0, 0.4], [0.5, 0.4], [0.5, 0.8], [-0.5, 0.8], [-0.5, 1.25], [0.3, 1.25]]
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
designed("Steps", "BG_Dusk", r, SF,
         [(apple_at, "Apple A", s + 0.4, SF[2]), (apple_at, "Apple B", s + 0.4, SF[4]),
          (berry_at, "Strawberry", s + 0.4, SF[6])],
         [(s + 0.25, SF[-1]), (s + 0.3, SF[3]), (s + 0.8, SF[-1])],
         ["TIP_ZIGZAG", "TIP_INK", "TIP_USE_HINT"], guards=4, clearance=0.4)

# 37. Big loop on the high raise.
LP3 = loop(0.5, 0.78)
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_high").finish()
designed("Big ring", "BG_Night", r, LP3,
         [(candle_mid, "Candle A", s + 0.42, LP3[3]), (candle_mid, "Candle B", s + 0.42, LP3[9]),
          (apple_at, "Apple", s + 0.42, LP3[6])],
         [(s + 0.2, LP3[6]), (s + 0.3, LP3[4]), (s + 0.9, LP3[6])],
         ["TIP_LOOP", "TIP_INK", "TIP_USE_HINT"], guards=4)

# 38. Tall zig-zag on the top raise.
ZZ6 = zigzag(0.5, 6, top=1.3)
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_top").finish()
designed("Ladder", "BG_Kitchen", r, ZZ6,
         [(apple_at, "Apple %d" % (i + 1), s + 0.4, ZZ6[3 + i]) for i in range(0, 5, 2)],
         [(s + 0.2, ZZ6[-1]), (s + 0.3, ZZ6[4]), (s + 0.8, ZZ6[-1])],
         ["TIP_ZIGZAG", "TIP_INK", "TIP_USE_HINT"], guards=2, clearance=0.5)

# 39. The coil: a loop above a zig-zag.
CO = zigzag(0.4, 2, top=0.6) + [[0.3, 0.9], [0, 1.2], [-0.3, 0.9], [0, 0.65], [0.4, 1.0], [0.4, 1.3]]
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_mid").finish()
designed("The coil", "BG_Dusk", r, CO,
         [(apple_at, "Apple A", s + 0.4, CO[2]), (berry_at, "Strawberry", s + 0.4, CO[5]),
          (apple_at, "Apple B", s + 0.4, CO[-1])],
         [(s + 0.25, CO[-1]), (s + 0.3, CO[3]), (s + 0.8, CO[-1])],
         ["TIP_LOOP", "TIP_INK", "TIP_USE_HINT"], guards=4, clearance=0.4)

# 40. Last ink: every bend counts.
LI = [[0, -0.15], [0, 0.3], [-0.6, 0.45], [0.6, 0.65], [-0.6, 0.85], [0.6, 1.05], [-0.5, 1.3]]
r = Run().walk(0.0)
s = r.t
r.move("lv_raise_high").finish()
designed("Last ink", "BG_Night", r, LI,
         [(candle_mid, "Candle A", s + 0.42, LI[2]), (apple_at, "Apple", s + 0.42, LI[4]),
          (berry_at, "Strawberry", s + 0.42, LI[5]), (candle_mid, "Candle B", s + 0.42, LI[6])],
         [(s + 0.2, LI[-1]), (s + 0.3, LI[3]), (s + 0.9, LI[-1])],
         ["TIP_ZIGZAG", "TIP_INK", "TIP_USE_HINT"], guards=4)



def add_guards(number, count, gx=(-0.8, 2.8)):
    """Adds up to `count` vases against straight strokes to shipped level `number`."""
    lv = LEVELS[number - 1]
    run, sw = lv["run"], lv["sword"]
    keep = [(x - 0.45, y - 0.85, x + 0.45, y + 0.35) for x, y in lv["stars"]]
    for n, s_, b in object_boxes(lv):
        keep.append((b[0] - b[2] - 0.3, b[1] - b[3] - 0.7, b[0] + b[2] + 0.3, b[1] + b[3] + 0.1))
    taken = [(b[0], b[1] - b[3]) for n, s_, b in object_boxes(lv) if s_["kind"] == "protect"]
    spots, _ = guard_spots(run, sw, count, gx, (GROUND, 1.6), taken=taken,
                           keep_out=keep)
    for k, (x, y) in enumerate(spots):
        name = "Guard %d" % (k + 1)
        lv["objects"] += [vase(name, x, GROUND)] if y <= GROUND + 0.01 else high_vase(name, x, y)


# Weak levels of the first two episodes, where straight strokes won: more vases.
for number in (4, 6, 9, 12, 16, 17):
    add_guards(number, 2)
# Where villains fall and thrown swords fly, only behind the character.
for number in (8, 13, 18, 20):
    add_guards(number, 2, gx=(-0.8, 0.3))

# The play order: within each episode the levels go from the most forgiving to the least, as
# `inkblade level-report` measures them (numbers as defined above); the failure screen's tutorial
# goes with the second level.
ORDER = [1, 9, 8, 2, 4, 6, 5, 7, 3, 10,
         20, 18, 17, 19, 16, 12, 13, 11, 15, 14,
         30, 21, 29, 22, 26, 27, 23, 25, 28, 24,
         35, 34, 37, 39, 32, 36, 33, 38, 31, 40]
assert sorted(ORDER) == list(range(1, len(LEVELS) + 1))
LEVELS[:] = [LEVELS[n - 1] for n in ORDER]
for lv in LEVELS:
    lv.pop("tutorial_fail", None)


def spare(name, x, foot):
    return [vase(name, x, GROUND)] if foot <= GROUND + 0.01 else high_vase(name, x, foot)


def stop_lazy(number, count=2):
    """Up to `count` vases where the long straight strokes leaning up and back pass and the
    hint sword does not (level `number` in play order)."""
    lv = LEVELS[number - 1]
    for k in range(count):
        spot = lazy_stop_spots(lv, spare)
        if not spot:
            break
        lv["objects"] += spare("Spare %d" % (k + 1), *spot)


# Where the level report found long straight strokes winning (the first level stays open).
for number in (4, 5, 6, 21, 22, 23, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39):
    stop_lazy(number)

# Spots measured in the game (play-level with the hint and the winning straight strokes), where
# the simulation sees none: level in play order, the vase's foot.
MEASURED_SPARES = {6: [(1.85, -1.1)], 11: [(-0.3, 0.25)], 36: [(1.55, 1.1)]}
for number, spots in MEASURED_SPARES.items():
    for k, spot in enumerate(spots):
        LEVELS[number - 1]["objects"] += spare("Spare %d" % (k + 3), *spot)

# Where long straight strokes still won in the game and the simulation sees no spot clear of the
# hint (its swept area covers theirs): vases found by playing the hint and the report's straight
# probes on a grid of spots, the hint keeping all three stars (level in play order, vase foot).
STRAIGHT_STOPS = {
    14: [(2.25, 1.0), (2.75, 0.8)],
    16: [(2.5, 1.0), (3.05, 0.6)],
    21: [(0.5, 1.0), (-0.25, 0.2)],
    # The fork's tines take the apples above the floor vase under them; a straight blade through
    # both apples reaches down into it.
    23: [(1.75, -0.2), (1.2, GROUND)],
    24: [(0.25, 0.6), (1.55, -0.2)],
    26: [(2.6, -0.6)],
    28: [(2.0, -1.1)],
    29: [(-0.25, 0.2), (0.65, 0.0)],
    31: [(-0.4, 0.8), (2.45, 0.8)],
    32: [(1.0, 0.6), (2.0, 0.8)],
    33: [(-0.25, 0.2), (1.1, 1.6)],
    34: [(-0.25, 0.2), (0.65, 0.4)],
    35: [(1.25, 1.0), (1.7, 0.8)],
    36: [(-0.25, 0.2)],
    39: [(1.85, 0.2)],
}
for number, spots in STRAIGHT_STOPS.items():
    for k, spot in enumerate(spots):
        LEVELS[number - 1]["objects"] += spare("Stop %d" % (k + 1), *spot)
LEVELS[1]["tutorial_fail"] = "Tutorial_FailTips"


# Out of doors there is no wall to hang a shelf on: a vase's shelf becomes a stand with a wooden
# leg down to the floor there, where the leg is clear of everything else and of where the
# character stands (else the shelf stays as it is).
OUTDOORS = ("BG_Meadow", "BG_Dusk", "BG_Night")


def drawn_boxes(n, origin=(0, 0)):
    """World boxes (x0, y0, x1, y1) of the shapes a node and its children draw."""
    pos = add(origin, tuple(n.get("position", (0, 0))))
    out = []
    for c in n.get("components", []):
        if c["type"] == "ShapeRenderer" and c["shape"] != "Polygon":
            w, h = c["size"]
            out.append((pos[0] - w / 2, pos[1] - h / 2, pos[0] + w / 2, pos[1] + h / 2))
    for child in n.get("children", []):
        out += drawn_boxes(child, pos)
    sim = n.get("_sim")
    if sim and sim["kind"] == "lift" and out:
        # A lift's load sweeps its whole way up or down.
        lo, hi = min(0, sim["rise"]), max(0, sim["rise"])
        out = [(min(b[0] for b in out), min(b[1] for b in out) + lo,
                max(b[2] for b in out), max(b[3] for b in out) + hi)]
    return out


def standing_xs(run, dt=0.05):
    """Where the character stands still during the run."""
    xs, t = [], 0.0
    while t < run.t:
        a, b = lerp_keys(run.pos_keys, t)[0], lerp_keys(run.pos_keys, t + dt)[0]
        if abs(b - a) < 0.01:
            xs.append(a)
        t += dt
    return xs


def stand_shelves(lv):
    objects = lv["objects"]
    stands = standing_xs(lv["run"])
    boxes = {id(o): drawn_boxes(o) for o in objects}
    sims = [b for _, _, b in object_boxes(lv)]
    legs = []
    for i, o in enumerate(objects[:-1]):
        held = objects[i + 1]
        if o["name"] != "Shelf" or not any(c["type"] == "ZorProtect" for c in held["components"]):
            continue
        x, top = o["position"][0], o["position"][1] - 0.04
        if abs(held["position"][0] - x) > 1e-6:
            continue
        column = (x - 0.1, GROUND, x + 0.1, top - 0.01)
        if any(abs(x - sx) < 0.5 for sx in stands):
            continue
        others = [b for p in objects if p is not o and p is not held for b in boxes.get(id(p), [])]
        others += [(b[0] - b[2], b[1] - b[3], b[0] + b[2], b[1] + b[3]) for b in sims
                   if abs(b[0] - x) > 1e-6 or abs(b[1] - b[3] - held["position"][1] + 0.25) > 1e-3]
        others += [(px - 0.1, GROUND, px + 0.1, pt) for px, pt in legs]
        others += [(sx - 0.2, sy - 0.2, sx + 0.2, sy + 0.2) for sx, sy in lv["stars"]]
        if any(b[0] < column[2] and column[0] < b[2] and b[1] < column[3] and column[1] < b[3]
               for b in others):
            continue
        legs.append((x, top))
        objects[i] = table(x, top + 0.08, o["components"][0]["size"][0])


for lv in LEVELS:
    if lv["bg"] in OUTDOORS:
        stand_shelves(lv)

NEW_TIPS = {
    "en": {
        "TIP_SPOON": "Give the blade a bowl at its tip to scoop from above.",
        "TIP_TWO_TINES": "Two tines reach two targets and leave a gap for what must be spared.",
        "TIP_ZIGZAG": "Zig-zag the blade to strike at several heights at once.",
        "TIP_INK": "Bends cost ink: spend it where it counts, or it runs out.",
        "TIP_LOOP": "A ring strikes all round and spares what sits inside it.",
    },
    "ko": {
        "TIP_SPOON": "칼끝을 숟가락처럼 오목하게 만들어 위에서 떠 올리세요.",
        "TIP_TWO_TINES": "두 갈래 칼날은 두 목표에 닿고, 지켜야 할 것은 사이로 비켜 가요.",
        "TIP_ZIGZAG": "칼날을 지그재그로 그려 여러 높이를 한 번에 베세요.",
        "TIP_INK": "꺾을 때마다 잉크가 들어요. 필요한 곳에만 쓰지 않으면 모자라요.",
        "TIP_LOOP": "고리 모양 칼날은 둘레를 모두 베고 안쪽은 건드리지 않아요.",
    },
    "ar": {
        "TIP_SPOON": "اجعل طرف النصل مقعّرًا كالملعقة لتغرف من الأعلى.",
        "TIP_TWO_TINES": "شعبتان تصلان إلى هدفين وتتركان فراغًا لما يجب أن يسلم.",
        "TIP_ZIGZAG": "ارسم النصل متعرّجًا لتضرب على عدة ارتفاعات معًا.",
        "TIP_INK": "كل انحناءة تكلّف حبرًا: أنفقه حيث يلزم وإلا نفد.",
        "TIP_LOOP": "الحلقة تضرب من كل جانب وتترك ما بداخلها سالمًا.",
    },
    "fa": {
        "TIP_SPOON": "نوک تیغه را مثل قاشق گود کن تا از بالا بردارد.",
        "TIP_TWO_TINES": "دو شاخه به دو هدف می‌رسند و برای آنچه باید سالم بماند جا می‌گذارند.",
        "TIP_ZIGZAG": "تیغه را زیگزاگ بکش تا در چند ارتفاع با هم بزنی.",
        "TIP_INK": "هر خم جوهر می‌خورد: آن را جایی خرج کن که لازم است، وگرنه تمام می‌شود.",
        "TIP_LOOP": "حلقه از هر طرف می‌زند و آنچه درونش است را سالم می‌گذارد.",
    },
}
for code, texts in NEW_TIPS.items():
    TEXTS[code].update(texts)
