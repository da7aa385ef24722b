"""Level objects: every function returns one prefab node (a dict ready for JSON); `_sim` holds
what the designer's simulation needs and is stripped before writing. Also the shared geometry of
the floor, the character rig and the drawing area."""
import math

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

def r4(v):
    return round(v, 4)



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


def villain(idx, x, skin="villain", sword=True, shield=False, y=GROUND):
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


def sword(name, points):
    return {"name": name, "children": [{
        "name": "weapon", "tag": "Weapon",
        "components": [{"type": "LineRenderer", "useWorldSpace": False, "startWidth": 0.05,
                        "endWidth": 0.05, "startColor": [0, 0, 0, 1],
                        "endColor": [0, 0, 0, 1], "sortingLayerName": "Player",
                        "sortingOrder": 10, "material": "sword", "positions": points}]}]}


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
