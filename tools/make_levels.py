#!/usr/bin/env python3
"""Writes the episode levels: level prefabs, timelines, hint swords, backgrounds, tutorial
overlays, animation references, the level table, the catalogue fragment and the tip texts.

Edit the LEVELS list (tools/level_list.py) and run it from the repository root:

    python3 tools/make_levels.py            # write the content
    python3 tools/make_levels.py --sim      # also print where the hint sword and straight
                                            # sticks reach, level by level

The simulation is a designer's aid only: it follows the character's arm through the timeline
and reports which objects the hint sword and plain sticks touch while held. Thrown swords,
fragments and bouncing are left to the game: check every level with
`inkblade play-level --level N --stroke hint` and `--stroke stick`.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# The floor's top: the character and the villains stand on it.
GROUND = -1.1
START_X = -2.5
# Friendly palette shared by every level.
INK = "#2B2D42"
APPLE = "#E63946"
LEAF = "#52B788"
STRAWBERRY = "#F25C78"
CANDLE = "#F4E3B1"
FLAME = "#FFB703"
VASE = "#4EA8DE"
GLASS = "#A8DADC"
STAR = "#FFD60A"
WOOD = "#B08968"
STONE = "#8D99AE"
STEEL = "#CED4DA"
BARREL = "#BC6C25"
JAR = "#DDA15E"

# The character rig (the bones of content/character/character_skeleton.json).
HIP_Y = 0.72
TORSO_Y = 0.02
SHOULDER = (0.02, 0.52)
ARM = 0.38
BODY_BOX = ((0.0, 0.55), (0.45, 1.1))
# The drawing area around the hand, in weapon line units (512 reference pixels each).
AREA_X = 0.68
AREA_Y = (-0.42, 1.32)
LINE_HALF_WIDTH = 0.025


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def r4(v):
    return round(v, 4)


# ---------------------------------------------------------------------------------------------
# Level objects. Every function returns one prefab node; `sim` holds what the simulation needs.


def shape(name, kind, size, color, pos=(0, 0), order=5, children=None, outline=True, **extra):
    comp = {"type": "ShapeRenderer", "shape": kind, "size": list(size), "color": color,
            "sortingOrder": order}
    if outline:
        comp.update({"outlineColor": INK, "outlineWidth": 0.03})
    comp.update(extra)
    return {"name": name, "position": [r4(pos[0]), r4(pos[1])], "components": [comp],
            "children": children or []}


def trigger_box(size, offset=(0, 0)):
    c = {"type": "BoxCollider2D", "isTrigger": True, "size": list(size)}
    if offset != (0, 0):
        c["offset"] = list(offset)
    return c


def node(name, pos, components, children=None, tag=None, layer=None, sim=None):
    n = {"name": name, "position": [r4(pos[0]), r4(pos[1])], "components": components,
         "children": children or []}
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if sim:
        n["_sim"] = sim
    return n


def apple(name, x, y, guards=()):
    comp = {"type": "ZorTargetItem", "targetType": "Apple"}
    if guards:
        comp["disableProtect"] = list(guards)
    return node(name, (x, y), [comp, trigger_box((0.36, 0.36)),
                               {"type": "ShapeRenderer", "shape": "Circle", "size": [0.36, 0.36],
                                "color": APPLE, "outlineColor": INK, "outlineWidth": 0.03,
                                "sortingOrder": 6}],
                [shape("Leaf", "Circle", (0.14, 0.08), LEAF, (0.08, 0.2), 7),
                 shape("Stem", "Rectangle", (0.03, 0.08), WOOD, (0, 0.2), 7, outline=False)],
                sim=dict(kind="target", box=(0.36, 0.36), guards=list(guards)))


def strawberry(name, x, y):
    pts = [[0, -0.17], [0.15, 0.02], [0.12, 0.12], [0, 0.15], [-0.12, 0.12], [-0.15, 0.02]]
    return node(name, (x, y), [{"type": "ZorTargetItem", "targetType": "Strawberry"},
                               trigger_box((0.3, 0.32)),
                               {"type": "ShapeRenderer", "shape": "Polygon", "points": pts,
                                "color": STRAWBERRY, "outlineColor": INK, "outlineWidth": 0.03,
                                "sortingOrder": 6}],
                [shape("Cap", "Circle", (0.2, 0.07), LEAF, (0, 0.15), 7)],
                sim=dict(kind="target", box=(0.3, 0.32)))


def candle(name, x, y, guards=()):
    """A candle standing with its foot at (x, y)."""
    comp = {"type": "ZorTargetItem", "targetType": "Candle"}
    if guards:
        comp["disableProtect"] = list(guards)
    return node(name, (x, y + 0.25), [comp, trigger_box((0.2, 0.62), (0, 0.06)),
                                      {"type": "ShapeRenderer", "shape": "RoundedRectangle",
                                       "size": [0.18, 0.5], "cornerRadius": 0.05,
                                       "color": CANDLE, "outlineColor": INK,
                                       "outlineWidth": 0.03, "sortingOrder": 6}],
                [shape("Flame", "Circle", (0.12, 0.18), FLAME, (0, 0.34), 7)],
                sim=dict(kind="target", box=(0.2, 0.62), offset=(0, 0.06), guards=list(guards)))


def star(kind, x, y):
    return node("Star " + kind[-1], (x, y),
                [{"type": "ZorTargetItem", "targetType": kind}, trigger_box((0.28, 0.28)),
                 {"type": "ShapeRenderer", "shape": "Polygon", "color": STAR,
                  "outlineColor": INK, "outlineWidth": 0.02, "sortingOrder": 8,
                  "points": star_points(0.16, 0.07)}],
                sim=dict(kind="star", box=(0.28, 0.28)))


def star_points(outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        pts.append([r4(r * math.cos(a)), r4(r * math.sin(a))])
    return pts


def vase(name, x, y, player_kill=False):
    """A vase standing with its foot at (x, y): the weapon must spare it."""
    comp = {"type": "ZorProtect"}
    if player_kill:
        comp["isPlayerKill"] = True
    return node(name, (x, y + 0.25), [comp, trigger_box((0.34, 0.5)),
                                      {"type": "ShapeRenderer", "shape": "RoundedRectangle",
                                       "size": [0.34, 0.5], "cornerRadius": 0.12, "color": VASE,
                                       "outlineColor": INK, "outlineWidth": 0.03,
                                       "sortingOrder": 6}],
                [shape("Neck", "Rectangle", (0.16, 0.1), VASE, (0, 0.28), 6),
                 shape("Flower", "Circle", (0.16, 0.16), "#FF8FAB", (0, 0.4), 7)],
                sim=dict(kind="protect", box=(0.34, 0.6), offset=(0, 0.05)))


def cat(name, x, y):
    """A sleeping cat (protected) lying with its belly at (x, y)."""
    return node(name, (x, y + 0.14), [{"type": "ZorProtect"}, trigger_box((0.5, 0.28)),
                                      {"type": "ShapeRenderer", "shape": "RoundedRectangle",
                                       "size": [0.5, 0.28], "cornerRadius": 0.13,
                                       "color": "#F4A261", "outlineColor": INK,
                                       "outlineWidth": 0.03, "sortingOrder": 6}],
                [shape("Head", "Circle", (0.24, 0.22), "#F4A261", (0.24, 0.06), 7),
                 shape("Ear", "Polygon", (0, 0), "#F4A261", (0.26, 0.16), 6,
                       points=[[-0.08, 0], [0, 0.09], [0.06, 0]]),
                 shape("Tail", "RoundedRectangle", (0.3, 0.06), "#F4A261", (-0.32, -0.06), 5,
                       cornerRadius=0.03)],
                sim=dict(kind="protect", box=(0.6, 0.3)))


def bottle(name, x, y):
    """A glass bottle standing at (x, y) that breaks at the weapon's touch and ends the level."""
    return node(name, (x, y + 0.22), [{"type": "BreakableItem", "itemType": "PROTECT"},
                                      trigger_box((0.2, 0.44)),
                                      {"type": "ShapeRenderer", "shape": "RoundedRectangle",
                                       "size": [0.2, 0.34], "cornerRadius": 0.06, "color": GLASS,
                                       "outlineColor": INK, "outlineWidth": 0.03,
                                       "sortingOrder": 6}],
                [shape("Neck", "Rectangle", (0.08, 0.12), GLASS, (0, 0.22), 6)],
                sim=dict(kind="glass", box=(0.2, 0.44)))


def jar(name, x, y):
    """A clay jar standing at (x, y): breaks when struck, costs nothing."""
    return node(name, (x, y + 0.18), [{"type": "BreakableItem", "itemType": "TARGET"},
                                      trigger_box((0.34, 0.36)),
                                      {"type": "ShapeRenderer", "shape": "RoundedRectangle",
                                       "size": [0.34, 0.36], "cornerRadius": 0.14, "color": JAR,
                                       "outlineColor": INK, "outlineWidth": 0.03,
                                       "sortingOrder": 6}],
                [shape("Lip", "Rectangle", (0.22, 0.06), JAR, (0, 0.19), 6)],
                sim=dict(kind="jar", box=(0.34, 0.36)))


def wall(name, x, y, w, h, color=STONE):
    """A solid wall centred at (x, y): a held weapon that touches it is knocked loose."""
    return node(name, (x, y), [{"type": "BoxCollider2D", "size": [w, h]},
                               {"type": "ShapeRenderer", "shape": "Rectangle", "size": [w, h],
                                "color": color, "outlineColor": INK, "outlineWidth": 0.03,
                                "sortingOrder": 4}],
                [], tag="Wall", layer="Wall", sim=dict(kind="wall", box=(w, h)))


def table(x, y, w=0.9):
    """A table whose top is at y."""
    leg = y - GROUND - 0.04
    return shape("Table", "Rectangle", (w, 0.08), WOOD, (x, y - 0.04), 4,
                 [shape("Leg", "Rectangle", (0.08, leg), WOOD, (0, -leg / 2), 4)])


def shelf(x, y, w=0.6):
    """A wall shelf whose top is at y."""
    return shape("Shelf", "Rectangle", (w, 0.08), WOOD, (x, y - 0.04), 4,
                 [shape("Bracket", "Polygon", (0, 0), WOOD, (-w / 2 + 0.06, -0.04), 4,
                        points=[[0, 0], [0.12, 0], [0, -0.14]])])


def post(x, top):
    """A stone post from the ground up to `top` (scenery)."""
    h = top - GROUND
    return shape("Post", "Rectangle", (0.2, h), STONE, (x, GROUND + h / 2), 3)


def floor(width=40):
    return node("Floor", (0, GROUND - 0.25), [
        {"type": "BoxCollider2D", "size": [width, 0.5]},
        {"type": "ShapeRenderer", "shape": "Rectangle", "size": [width, 0.5], "color": "#6BA368",
         "sortingOrder": 2}], [], layer="Floor")


def device(name, x, y, frags, force=0.05):
    """A powder keg at (x, y) that bursts into knives (`frags`: local (x, y) of each)."""
    children = []
    refs = []
    for i, (fx, fy) in enumerate(frags):
        fname = "Knife %d" % (i + 1)
        refs.append(name + "/" + fname)
        children.append({
            "name": fname, "tag": "Weapon_s", "active": False, "position": [fx, fy],
            "components": [
                {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1.0,
                 "mass": 0.2},
                {"type": "BoxCollider2D", "isTrigger": True, "size": [0.26, 0.08]},
                {"type": "ZorWeaponFrag", "rigid2d": name + "/" + fname, "force": force},
                {"type": "ShapeRenderer", "shape": "Polygon", "color": STEEL,
                 "outlineColor": INK, "outlineWidth": 0.02, "sortingOrder": 8,
                 "points": [[-0.13, -0.03], [0.09, -0.03], [0.13, 0], [0.09, 0.03],
                            [-0.13, 0.03]]}]})
    body = {"type": "ZorDevice", "frags": refs}
    n = node(name, (x, y), [body, trigger_box((0.4, 0.46)),
                            {"type": "ShapeRenderer", "shape": "RoundedRectangle",
                             "size": [0.4, 0.46], "cornerRadius": 0.1, "color": BARREL,
                             "outlineColor": INK, "outlineWidth": 0.03, "sortingOrder": 6}],
             [shape("Band", "Rectangle", (0.42, 0.05), INK, (0, 0.1), 7, outline=False),
              shape("Band 2", "Rectangle", (0.42, 0.05), INK, (0, -0.1), 7, outline=False),
              shape("Fuse", "Rectangle", (0.03, 0.12), FLAME, (0.05, 0.28), 7, outline=False)]
             + children, sim=dict(kind="device", box=(0.4, 0.46)))
    return n


def villain(idx, x, skin="ninja", sword=True, shield=False, y=GROUND):
    """A villain named "Enemy idx" standing at (x, y), facing the character (left)."""
    name = "Enemy %d" % idx
    children = []
    comp = {"type": "ZorTargetEnemy", "targetType": "Villain", "animator": name,
            "disableCollider": [name]}
    if sword:
        comp["rightWeaponRoot"] = name + "/Hand"
        children.append({
            "name": "Hand", "components": [
                {"type": "BoneFollower", "skeletonAnimation": name, "boneName": "hand"}],
            "children": [enemy_sword()]})
    if shield:
        children.append({
            "name": "Shield", "tag": "Shield", "layer": "Wall", "position": [-0.42, 0.62],
            "components": [
                {"type": "Rigidbody2D", "bodyType": "Kinematic",
                 "useFullKinematicContacts": True},
                {"type": "BoxCollider2D", "size": [0.14, 0.8]},
                {"type": "ShapeRenderer", "shape": "RoundedRectangle", "size": [0.14, 0.8],
                 "cornerRadius": 0.06, "color": STEEL, "outlineColor": INK,
                 "outlineWidth": 0.03, "sortingOrder": 11}]})
    return node(name, (x, y), [
        {"type": "SkeletonAnimation", "skeletonData": "Skeleton_Character",
         "initialSkinName": skin, "animationName": "basic/idle_01", "initialFlipX": True,
         "sortingOrder": 9},
        {"type": "SkeletonFlipHandle"}, comp,
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.45, 1.3], "offset": [0, 0.65]},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": True}],
        children, tag="Enemy",
        sim=dict(kind="villain", box=(0.45, 1.3), offset=(0, 0.65), sword=sword,
                 shield=shield))


ENEMY_BLADE = [[0.0, -0.04], [0.75, -0.03], [0.85, 0.0], [0.75, 0.03], [0.0, 0.04]]


def enemy_sword():
    """The villain's sword in its hand slot, pointing along the arm."""
    return {"name": "Enemy Sword", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": True,
         "mass": 0.6},
        {"type": "ZorEnemy"}],
        "children": [{"name": "blade", "tag": "Enemy", "components": [
            {"type": "PolygonCollider2D", "paths": [ENEMY_BLADE]},
            {"type": "ShapeRenderer", "shape": "Polygon", "points": ENEMY_BLADE,
             "color": "#495057", "outlineColor": INK, "outlineWidth": 0.02,
             "sortingOrder": 12}]}]}


def lift(name, x, y, rise, child_nodes, rid=1, delay_state="up", width=0.7):
    """A platform at (x, y) carrying `child_nodes`; an AnimatorTriggerMarker with Id `rid`
    raises it by `rise` over half a second."""
    children = [shape("Board", "Rectangle", (width, 0.08), WOOD, (0, -0.04), 4)] + child_nodes
    return node(name, (x, y), [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": True},
        {"type": "Animator", "controller": "Anim_Lift_%s" % fmt_rise(rise),
         "updateMode": "AnimatePhysics"},
        {"type": "AnimatorTriggerReceiver", "Id": rid, "animator": name}],
        children, sim=dict(kind="lift", rise=rise, rid=rid))


def fmt_rise(rise):
    return ("up" if rise >= 0 else "down") + ("%03d" % round(abs(rise) * 100))


def lift_controller(rise):
    return {"defaultState": "rest", "states": [
        {"name": "rest", "duration": 0, "loop": True,
         "curves": [{"target": "", "property": "offset", "keys": [[0, 0, 0]]}]},
        {"name": "move", "duration": 0.5, "loop": False, "next": "moved",
         "curves": [{"target": "", "property": "offset",
                     "keys": [[0, 0, 0], [0.5, 0, rise]]}]},
        {"name": "moved", "duration": 0, "loop": True,
         "curves": [{"target": "", "property": "offset", "keys": [[0, 0, rise]]}]}],
        "transitions": [{"from": "rest", "trigger": "action", "to": "move"}]}


# ---------------------------------------------------------------------------------------------
# Timelines. A Run collects the character's moves; every level starts with the idle-motion
# placeholder at the start line, away from everything, then walks in.

MOTIONS = {
    # reference name: (skeleton animation, seconds)
    "lv_swing": ("basic/swing_01", 0.6),
    "lv_stab": ("basic/stab_01", 0.5),
    "lv_raise_low": ("basic/idle_event_02", 1.6),    # arm up to -26 degrees, twice
    "lv_raise_mid": ("basic/idle_event_05", 1.6),    # to 10 degrees
    "lv_raise_high": ("basic/idle_event_13", 1.6),   # to 46 degrees
    "lv_raise_top": ("basic/idle_event_15", 1.6),    # to 70 degrees
    "lv_cheer": ("basic/win_02", 0.6),               # arm from 60 to 150 degrees and back
}


class Run:
    def __init__(self):
        self.t = 0.0
        self.x = START_X
        self.y = GROUND
        self.rot = 0.0
        self.pos_keys = [(0.0, (self.x, self.y))]
        self.rot_keys = [(0.0, 0.0)]
        self.spine = []
        self.markers = []
        self.makes = 0
        # The player's idle motion replaces this clip: nothing is near the start line.
        self.spine.append((0.0, 1.6, "basic_idle_event_01", True))
        self.t = 1.6
        self.pos_keys.append((self.t, (self.x, self.y)))

    def walk(self, to_x, dur=None, run=False):
        dur = dur or abs(to_x - self.x) / (2.2 if run else 1.25)
        self.spine.append((self.t, dur, "basic_run_01" if run else "basic_walk_01", True))
        self.t += dur
        self.x = to_x
        self.pos_keys.append((self.t, (self.x, self.y)))
        return self

    def move(self, ref, hold=0.0):
        _, dur = MOTIONS[ref]
        self.spine.append((self.t, dur + hold, ref, False))
        self.t += dur + hold
        self.pos_keys.append((self.t, (self.x, self.y)))
        return self

    def idle(self, dur):
        self.spine.append((self.t, dur, "basic_idle_01", True))
        self.t += dur
        self.pos_keys.append((self.t, (self.x, self.y)))
        return self

    def jump(self, dx, height, dur=0.8, ref="lv_raise_top", spin=0.0):
        """A jump of dx forward, `height` high, while the arm plays `ref` from take-off."""
        self.spine.append((self.t, dur, ref, False))
        x0, y0 = self.x, self.y
        for i in range(1, 9):
            f = i / 8
            self.pos_keys.append((self.t + dur * f, (x0 + dx * f, y0 + 4 * height * f * (1 - f))))
            if spin:
                self.rot_keys.append((self.t + dur * f, self.rot + spin * f))
        self.t += dur
        self.x += dx
        if spin:
            self.rot += spin
            # Land upright: whole turns only.
        return self

    def throw(self, angle, power, spin, remake=0.5):
        self.markers.append({"type": "WeaponThrowMarker", "time": r4(self.t), "Id": 0,
                             "Angle": angle, "Power": power, "Spin": spin})
        self.markers.append({"type": "WeaponMakeMarker", "time": r4(self.t + remake), "Id": 0})
        self.makes += 1
        return self

    def trigger(self, rid, at=None, trigger="action"):
        self.markers.append({"type": "AnimatorTriggerMarker", "time": r4(self.t if at is None
                                                                         else at),
                             "Id": rid, "triggerString": trigger})
        return self

    def finish(self, rest=1.0):
        self.idle(rest)
        if not self.makes:
            # A fresh sword for the walk home once the work is done.
            self.markers.append({"type": "WeaponMakeMarker", "time": r4(self.t - 0.05), "Id": 0})
        return self

    def tracks(self):
        keys = [{"time": r4(t), "value": [r4(p[0]), r4(p[1])]} for t, p in self.pos_keys]
        asset = {"position": keys}
        if len(self.rot_keys) > 1:
            asset["rotation"] = [{"time": r4(t), "value": r4(v)} for t, v in self.rot_keys]
        spine = []
        for (s, d, ref, loop) in self.spine:
            c = {"start": r4(s), "duration": r4(d), "asset": {"animationReference": ref}}
            if not loop:
                c["asset"]["loop"] = False
            spine.append(c)
        return [
            {"name": "Animation Track", "type": "Animation",
             "clips": [{"start": 0, "duration": r4(self.t), "name": "run", "asset": asset}]},
            {"name": "Spine Animation State Track", "type": "SkeletonAnimationState",
             "clips": spine},
            {"name": "Markers", "type": "Marker",
             "markers": sorted(self.markers, key=lambda m: m["time"])},
        ]


class Enemy:
    """The timeline of villain `idx`: keys of its position and its walking and standing."""

    def __init__(self, idx, x, y=GROUND):
        self.idx = idx
        self.keys = [(0.0, (x, y))]
        self.spine = []
        self.t = 0.0
        self.x, self.y = x, y

    def wait(self, dur):
        self.spine.append((self.t, dur, "basic_idle_01"))
        self.t += dur
        self.keys.append((self.t, (self.x, self.y)))
        return self

    def walk(self, to_x, dur, run=False):
        self.spine.append((self.t, dur, "basic_run_01" if run else "basic_walk_01"))
        self.t += dur
        self.x = to_x
        self.keys.append((self.t, (self.x, self.y)))
        return self

    def attack(self):
        self.spine.append((self.t, 0.6, "lv_swing"))
        self.t += 0.6
        self.keys.append((self.t, (self.x, self.y)))
        return self

    def tracks(self):
        n = self.idx
        return [
            {"name": "Enemy SAT %d" % n, "type": "SkeletonAnimationState",
             "clips": [{"start": r4(s), "duration": r4(d), "asset": {"animationReference": a}}
                       for (s, d, a) in self.spine]},
            {"name": "Enemy SFT %d" % n, "type": "SkeletonFlip",
             "clips": [{"start": 0, "duration": r4(self.t), "asset": {"flipX": True}}]},
            {"name": "Enemy AT %d" % n, "type": "Animation", "clips": [{
                "start": 0, "duration": r4(self.t), "name": "approach", "asset": {"position": [
                    {"time": r4(t), "value": [r4(p[0]), r4(p[1])]} for t, p in self.keys]}}]},
        ]


# ---------------------------------------------------------------------------------------------
# Simulation (a designer's aid; the game is the judge).

SKELETON = None


def skeleton():
    global SKELETON
    if SKELETON is None:
        with open(os.path.join(ROOT, "character", "character_skeleton.json")) as f:
            SKELETON = json.load(f)["animations"]
    return SKELETON


def anim_of(ref):
    if ref.startswith("basic_idle_event"):
        return "basic/idle_event_01"
    if ref in MOTIONS:
        return MOTIONS[ref][0]
    return {"basic_walk_01": "basic/walk_01", "basic_run_01": "basic/run_01",
            "basic_idle_01": "basic/idle_01"}[ref]


def sample(keys, t, field="value"):
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return keys[0]
    for a, b in zip(keys, keys[1:]):
        if t < b["time"]:
            f = (t - a["time"]) / (b["time"] - a["time"])
            if a.get("curve") == "smooth":
                f = f * f * (3 - 2 * f)
            out = {}
            for k in a:
                if k in ("time", "curve"):
                    continue
                out[k] = a[k] + (b[k] - a[k]) * f
            return out
    return keys[-1]


def anim_duration(a):
    if "duration" in a:
        return a["duration"]
    d = 0
    for tl in a.get("bones", {}).values():
        for keys in tl.values():
            d = max(d, keys[-1]["time"])
    return d


def bone_pose(anim_name, t, loop):
    a = skeleton()[anim_name]
    d = anim_duration(a)
    if d > 0:
        t = (t % d) if loop else min(t, d)
    bones = a.get("bones", {})

    def rot(b):
        k = bones.get(b, {}).get("rotate")
        s = sample(k, t)
        return s["value"] if s else 0.0

    def tr(b):
        k = bones.get(b, {}).get("translate")
        s = sample(k, t)
        return (s["x"], s["y"]) if s else (0.0, 0.0)

    return rot("hip"), tr("hip"), rot("torso"), rot("shoulder")


def rotv(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def lerp_keys(keys, t):
    if t <= keys[0][0]:
        return keys[0][1]
    for (ta, a), (tb, b) in zip(keys, keys[1:]):
        if t < tb:
            f = (t - ta) / (tb - ta)
            if isinstance(a, tuple):
                return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
            return a + (b - a) * f
    return keys[-1][1]


def arm_at(run, t, flip=False, root=None, spine=None):
    """World position of the hand and the weapon frame's rotation at time t."""
    spine = spine if spine is not None else run.spine
    clip = None
    for c in spine:
        if c[0] <= t:
            clip = c
    if clip is None:
        pose = bone_pose("basic/idle_01", t, True)
    else:
        loop = clip[3] if len(clip) > 3 else True
        pose = bone_pose(anim_of(clip[2]), t - clip[0], loop)
    hip_rot, hip_tr, torso_rot, shoulder_rot = pose
    if root is None:
        root = lerp_keys(run.pos_keys, t)
        r0 = lerp_keys(run.rot_keys, t)
    else:
        r0 = 0.0
    sx = -1 if flip else 1

    def w(v):
        return (v[0] * sx, v[1])

    hip = add(root, rotv(w((hip_tr[0], HIP_Y + hip_tr[1])), r0))
    a1 = r0 + sx * hip_rot
    torso = add(hip, rotv(w((0, TORSO_Y)), a1))
    a2 = a1 + sx * torso_rot
    shoulder = add(torso, rotv(w(SHOULDER), a2))
    a3 = a2 + sx * shoulder_rot
    hand = add(shoulder, rotv(w((ARM, 0)), a3))
    return hand, a3, root


def blade_world(points, hand, angle):
    frame = angle - 90
    return [add(hand, rotv(p, frame)) for p in points]


def seg_box_dist(p, q, box):
    """Distance from segment pq to an axis-aligned box (cx, cy, hw, hh); 0 when they meet."""
    cx, cy, hw, hh = box
    # Clip the segment against the box (Liang-Barsky) to find an intersection.
    dx, dy = q[0] - p[0], q[1] - p[1]
    t0, t1 = 0.0, 1.0
    ok = True
    for pp, qq in ((-dx, p[0] - (cx - hw)), (dx, (cx + hw) - p[0]),
                   (-dy, p[1] - (cy - hh)), (dy, (cy + hh) - p[1])):
        if pp == 0:
            if qq < 0:
                ok = False
                break
        else:
            r = qq / pp
            if pp < 0:
                t0 = max(t0, r)
            else:
                t1 = min(t1, r)
    if ok and t0 <= t1:
        return 0.0
    best = 1e9
    for i in range(21):
        f = i / 20
        x, y = p[0] + dx * f, p[1] + dy * f
        ex = max(abs(x - cx) - hw, 0)
        ey = max(abs(y - cy) - hh, 0)
        best = min(best, math.hypot(ex, ey))
    return best


def poly_hits_box(poly, box, margin):
    for a, b in zip(poly, poly[1:]):
        if seg_box_dist(a, b, box) <= margin:
            return True
    return False


def point_in_quad(pt, quad):
    sign = None
    for a, b in zip(quad, quad[1:] + quad[:1]):
        c = (b[0] - a[0]) * (pt[1] - a[1]) - (b[1] - a[1]) * (pt[0] - a[0])
        if abs(c) < 1e-12:
            continue
        s = c > 0
        if sign is None:
            sign = s
        elif s != sign:
            return False
    return True


def band_hits_box(quad, box):
    cx, cy, hw, hh = box
    if point_in_quad((cx, cy), quad):
        return True
    return poly_hits_box(quad + [quad[0]], box, 0)


def object_boxes(lv, t=None, lifted=()):
    """(name, sim, box) of every simulated object, following lifts that were raised."""
    out = []

    def walk(n, origin, rise):
        pos = add(origin, tuple(n.get("position", (0, 0))))
        sim = n.get("_sim")
        if sim and sim["kind"] == "lift" and sim["rid"] in lifted:
            pos = (pos[0], pos[1] + sim["rise"])
        if sim and sim["kind"] not in ("lift",):
            off = sim.get("offset", (0, 0))
            w, h = sim["box"]
            out.append((n["name"], sim, (pos[0] + off[0], pos[1] + off[1], w / 2, h / 2)))
        for c in n.get("children", []):
            walk(c, pos, rise)

    for n in lv["objects"]:
        walk(n, (0, 0), 0)
    return out


def simulate(lv, blade, label, stop=True, hits=None):
    run = lv["run"]
    enemies = {e.idx: e for e in lv.get("enemies", [])}
    held = True
    removed = set()
    stars = set()
    guards_hit = set()
    lifted = set()
    events = []
    result = None
    throws = sorted([m for m in run.markers if m["type"] == "WeaponThrowMarker"],
                    key=lambda m: m["time"])
    makes = sorted([m["time"] for m in run.markers if m["type"] == "WeaponMakeMarker"])
    trig = sorted([(m["time"], m["Id"]) for m in run.markers
                   if m["type"] == "AnimatorTriggerMarker"])
    ys = [p[1] for p in blade]
    maxy, miny = max(ys) + LINE_HALF_WIDTH, min(ys) - LINE_HALF_WIDTH
    last_ends = None
    dead = set()
    t = 0.0
    dt = 0.02
    total = run.t
    while t <= total + 0.001:
        for (tt, rid) in trig:
            if tt <= t:
                lifted.add(rid)
        for m in throws:
            if t - dt < m["time"] <= t:
                if held:
                    events.append("%.2f thrown" % t)
                held = False
        if not held and any(t - dt < mt <= t for mt in makes):
            held = True
            last_ends = None
        hand, angle, root = arm_at(run, t)
        boxes = object_boxes(lv, t, lifted)
        # Villains move along their tracks.
        vboxes = {}
        shields = {}
        for name, sim, box in boxes:
            if sim["kind"] == "villain":
                idx = int(name.split()[-1])
                e = enemies.get(idx)
                if e and idx not in dead:
                    p = lerp_keys(e.keys, t)
                    off = sim.get("offset", (0, 0))
                    box = (p[0] + off[0], p[1] + off[1], box[2], box[3])
                vboxes[name] = box
                if sim.get("shield") and idx not in dead:
                    shields[name] = (box[0] - 0.42, box[1] - 0.65 + 0.62, 0.07, 0.4)
        if held:
            world = blade_world(blade, hand, angle)
            frame = angle - 90
            ends = (add(hand, rotv((0, maxy), frame)), add(hand, rotv((0, miny), frame)))
            quad = None
            if last_ends and math.dist(ends[0], last_ends[0]) > 0.5:
                quad = [ends[0], last_ends[0], last_ends[1], ends[1]]
            last_ends = ends
            for name, box in shields.items():
                if poly_hits_box(world, box, LINE_HALF_WIDTH) or (
                        quad is not None and band_hits_box(quad, box)):
                    events.append("%.2f knocked loose by %s's shield" % (t, name))
                    held = False
            for name, sim, box in boxes if held else []:
                if name in removed:
                    continue
                if sim["kind"] == "villain":
                    box = vboxes[name]
                hit = poly_hits_box(world, box, LINE_HALF_WIDTH) or (
                    quad is not None and band_hits_box(quad, box))
                if not hit:
                    continue
                k = sim["kind"]
                if k in ("target", "villain"):
                    removed.add(name)
                    if hits is not None:
                        hits.add(name)
                    events.append("%.2f %s" % (t, name))
                    for g in sim.get("guards", []):
                        guards_hit.add(g.split("/")[-1])
                    if k == "villain":
                        dead.add(int(name.split()[-1]))
                elif k == "star":
                    removed.add(name)
                    stars.add(name)
                elif k == "protect":
                    if name in guards_hit:
                        continue
                    result = result or ("protected_destroyed %s at %.2f" % (name, t))
                elif k == "glass":
                    result = result or ("protected_item_hit %s at %.2f" % (name, t))
                elif k == "jar":
                    removed.add(name)
                elif k == "wall":
                    events.append("%.2f knocked loose by %s" % (t, name))
                    held = False
                    break
                elif k == "device":
                    removed.add(name)
                    events.append("%.2f %s bursts" % (t, name))
        # Enemy swords against the character's body.
        for name, box in vboxes.items():
            idx = int(name.split()[-1])
            e = enemies.get(idx)
            if not e or idx in dead:
                continue
            sim = [s for n, s, b in boxes if n == name][0]
            body = add(root, BODY_BOX[0])
            bb = (body[0], body[1], BODY_BOX[1][0] / 2, BODY_BOX[1][1] / 2)
            if abs(box[0] - bb[0]) < box[2] + bb[2]:
                result = result or "killed by %s at %.2f" % (name, t)
            if sim.get("sword"):
                p = lerp_keys(e.keys, t)
                ehand, eang, _ = arm_at(None, t, flip=True, root=p,
                                        spine=[(s, d, a, True) for (s, d, a) in e.spine])
                # The sword lies along the (mirrored) arm.
                tip = add(ehand, rotv((0.85, 0), eang))
                if poly_hits_box([ehand, tip], bb, 0.04):
                    result = result or "killed by %s's sword at %.2f" % (name, t)
        if result and stop:
            break
        t += dt
    targets = [n for n, s, b in object_boxes(lv) if s["kind"] in ("target", "villain")]
    left = [n for n in targets if n not in removed]
    if not result:
        result = "win" if not left else "targets_left " + ",".join(left)
    return result, len(stars), events


def stick(angle_deg=0.0):
    """A straight stroke through the hand, from edge to edge of the drawing area."""
    d = (math.sin(math.radians(angle_deg)), math.cos(math.radians(angle_deg)))
    ts = []
    for lim, comp in ((AREA_X, 0), (-AREA_X, 0), (AREA_Y[1], 1), (AREA_Y[0], 1)):
        if abs(d[comp]) > 1e-9:
            ts.append(lim / d[comp])
    up = min(t for t in ts if t > 0)
    down = max(t for t in ts if t < 0)
    return [[d[0] * down, d[1] * down], [d[0] * up, d[1] * up]]


def check_sword(points, where):
    for x, y in points:
        if abs(x) > AREA_X or y < AREA_Y[0] or y > AREA_Y[1]:
            raise SystemExit("%s: sword point (%s, %s) is outside the drawing area" % (where, x,
                                                                                   y))


# ---------------------------------------------------------------------------------------------
# Backgrounds and tutorials.


def background(name, sky, hill, sun, ground, extras=()):
    return {"name": name, "components": [], "children": [
        shape("Sky", "Rectangle", (40, 14), sky, (0, 1.5), -20, outline=False),
        shape("Sun", "Circle", (1.2, 1.2), sun, (-1.6, 3.4), -19),
        shape("Hill", "Circle", (9, 9), hill, (2.5, -5.4), -18),
        shape("Hill Far", "Circle", (7, 7), hill, (-3.5, -5.0), -18),
        shape("Hill Right", "Circle", (8, 8), hill, (8.5, -5.2), -18),
        shape("Ground", "Rectangle", (40, 6), ground, (0, GROUND - 3.0), -17, outline=False),
        shape("Grass", "Rectangle", (40, 0.5), "#6BA368", (0, GROUND - 0.25), -16, outline=False),
    ] + list(extras)}


def cloud(x, y, s=1.0):
    return shape("Cloud", "RoundedRectangle", (1.4 * s, 0.45 * s), "#FFFFFF", (x, y), -19,
                 outline=False, cornerRadius=0.22 * s)


def window(x, y):
    return shape("Window", "RoundedRectangle", (1.0, 1.3), "#2E3A59", (x, y), -19,
                 cornerRadius=0.5, children=[shape("Moon", "Circle", (0.35, 0.35), "#FFF1B5",
                                                   (0.15, 0.25), -18, outline=False)])


def rect(anchor_min, anchor_max, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
            "anchoredPosition": pos, "sizeDelta": size}


def tutorial_draw():
    # The hand of the drawing area sits 190 units below the screen's centre: a finger dot that
    # traces a blade up out of it, again and again (the ready screen says what to do).
    return {"name": "Tutorial_DrawThroughHand", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        {"type": "Animator", "controller": "Anim_TutorialFinger"}],
        "children": [
            {"name": "Trail", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, 10], [14, 400]),
                {"type": "Image", "color": "#FFFFFF88", "shape": "RoundedRectangle",
                 "cornerRadius": 7, "raycastTarget": False}]},
            {"name": "Finger", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, -190], [64, 64]),
                {"type": "Image", "color": "#FFFFFFDD", "shape": "Circle",
                 "raycastTarget": False}]},
        ]}


def tutorial_fail():
    # On the failure screen: a pulsing ring around the hint button's corner and a word on it.
    return {"name": "Tutorial_FailTips", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        {"type": "Animator", "controller": "Anim_TutorialPulse"}],
        "children": [
            {"name": "Ring", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, -60], [560, 150]),
                {"type": "Image", "color": "#FFD60A66", "shape": "RoundedRectangle",
                 "cornerRadius": 40, "raycastTarget": False}]},
            {"name": "Label", "components": [
                rect([0, 0], [1, 0], [0, 150], [-80, 90]),
                {"type": "Text", "text": "", "fontSize": 34, "color": "#FFFFFF", "bold": True,
                 "alignment": "MiddleCenter", "raycastTarget": False},
                {"type": "LocalizedText", "key": "TUTORIAL_HINT"}]},
        ]}


def finger_controller():
    return {"defaultState": "trace", "states": [
        {"name": "trace", "duration": 1.6, "loop": True, "curves": [
            {"target": "Finger", "property": "offset", "keys": [[0, 0, 0], [0.2, 0, 0],
                                                                  [1.2, 0, 380], [1.6, 0, 380]]},
            {"target": "Finger", "property": "alpha", "keys": [[0, 0.0], [0.2, 0.85], [1.2, 0.85],
                                                                 [1.6, 0.0]]}]}],
        "transitions": []}


def pulse_controller():
    return {"defaultState": "pulse", "states": [
        {"name": "pulse", "duration": 1.0, "loop": True, "curves": [
            {"target": "Ring", "property": "scale", "keys": [[0, 1.0], [0.5, 1.06], [1.0, 1.0]]},
            {"target": "Ring", "property": "alpha", "keys": [[0, 0.4], [0.5, 0.15], [1.0, 0.4]]}]}],
        "transitions": []}


KINDS = ["None", "Apple", "Candle", "Villain", "VillainBody", "Leaf", "Strawberry"]


def count_targets(objects):
    counts = {}

    def walk(n):
        for c in n.get("components", []):
            if c["type"] in ("ZorTargetItem", "ZorTargetEnemy") and \
                    not c["targetType"].startswith("STAR"):
                counts[c["targetType"]] = counts.get(c["targetType"], 0) + 1
        for ch in n.get("children", []):
            walk(ch)

    for n in objects:
        walk(n)
    return counts


def strip_sim(n):
    n = dict(n)
    n.pop("_sim", None)
    if "children" in n:
        n["children"] = [strip_sim(c) for c in n["children"]]
    return n


def main():
    from level_list import LEVELS, TEXTS, BACKGROUNDS
    do_sim = "--sim" in sys.argv
    only = [int(a) for a in sys.argv[1:] if a.isdigit()]
    addresses = {
        "Tutorial_DrawThroughHand": "levels/tutorials/tutorial_draw.json",
        "Tutorial_FailTips": "levels/tutorials/tutorial_fail.json",
        "Anim_TutorialFinger": "levels/anim/tutorial_finger.controller.json",
        "Anim_TutorialPulse": "levels/anim/tutorial_pulse.controller.json",
    }
    for name, args in BACKGROUNDS.items():
        fname = "backgrounds/%s.json" % name.lower()
        write(fname, background(name, *args[:4], extras=args[4] if len(args) > 4 else ()))
        addresses[name] = fname
    write("levels/tutorials/tutorial_draw.json", tutorial_draw())
    write("levels/tutorials/tutorial_fail.json", tutorial_fail())
    write("levels/anim/tutorial_finger.controller.json", finger_controller())
    write("levels/anim/tutorial_pulse.controller.json", pulse_controller())
    for ref, (anim, _) in MOTIONS.items():
        write("levels/refs/%s.json" % ref, {"name": ref, "skeletonData": "Skeleton_Character",
                                             "animationName": anim})
        addresses[ref] = "levels/refs/%s.json" % ref
    rises = set()
    records = []
    for i, lv in enumerate(LEVELS):
        ep = i // 10
        n = "%02d" % (i % 10 + 1)
        folder = "levels/episode%d" % (ep + 1)
        prefab_name = "Level_E%d_%s" % (ep + 1, n)
        objects = lv["objects"]
        for k, (x, y) in enumerate(lv["stars"]):
            objects.append(star("STAR_%d" % (k + 1), x, y))

        def find_rises(nd):
            s = nd.get("_sim")
            if s and s["kind"] == "lift":
                rises.add(s["rise"])
            for c in nd.get("children", []):
                find_rises(c)

        for o in objects:
            find_rises(o)
        prefab = {"name": prefab_name, "children": [floor()] + [strip_sim(o) for o in objects]}
        write("%s/level_%s.json" % (folder, n), prefab)
        run = lv["run"]
        tracks = run.tracks()
        for e in lv.get("enemies", []):
            tracks += e.tracks()
        write("%s/timeline_%s.json" % (folder, n), {"duration": r4(run.t), "tracks": tracks})
        key = "sword_e%d_%s" % (ep + 1, n)
        check_sword(lv["sword"], key)
        write("levels/swords/%s.prefab.json" % key, sword(key, lv["sword"]))
        addresses[prefab_name] = "%s/level_%s.json" % (folder, n)
        addresses["Timeline_E%d_%s" % (ep + 1, n)] = "%s/timeline_%s.json" % (folder, n)
        found = count_targets(objects)
        counts = [found.get(k, 0) for k in KINDS]
        while counts and counts[-1] == 0:
            counts.pop()
        rec = {"levelPrefab": prefab_name, "timeline": "Timeline_E%d_%s" % (ep + 1, n),
               "hintKey": key, "bg": lv["bg"], "episodeIdx": ep, "targetObjCount": counts,
               "tips": lv["tips"]}
        for f in ("tutorial", "tutorial_fail"):
            if f in lv:
                rec[f] = lv[f]
        records.append(rec)
        if do_sim and (not only or i + 1 in only):
            print("level %2d %-22s" % (i + 1, lv["title"]))
            for label, blade in [("hint", lv["sword"])] + [
                    ("stick%+d" % a, stick(a)) for a in (0, -30, 30, -60, 60)]:
                res, st, ev = simulate(lv, blade, label)
                print("   %-8s %-48s stars %d  %s" % (label, res[:48], st, "; ".join(ev)[:150]))
    for rise in sorted(rises):
        addr = "Anim_Lift_" + fmt_rise(rise)
        path = "levels/anim/lift_%s.controller.json" % fmt_rise(rise)
        write(path, lift_controller(rise))
        addresses[addr] = path
    write("levels/level_data.json", {"levelData": records})
    for code, texts in TEXTS.items():
        write("texts/levels/%s.json" % code, texts)
    write("catalogue.d/content.json", {"addresses": addresses, "folders": {"texts/": "texts/"}})


def sword(name, points):
    return {"name": name, "children": [{
        "name": "weapon", "tag": "Weapon",
        "components": [{"type": "LineRenderer", "useWorldSpace": False, "startWidth": 0.05,
                        "endWidth": 0.05, "startColor": [0, 0, 0, 1],
                        "endColor": [0, 0, 0, 1], "sortingLayerName": "Player",
                        "sortingOrder": 10, "material": "sword", "positions": points}]}]}


if __name__ == "__main__":
    main()
