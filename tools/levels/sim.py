"""A designer's aid: follows the character's arm through a run and reports which objects a sword
touches while held. Thrown swords, fragments and bouncing are left to the game: the game (and
`inkblade level-report`) is the judge."""
import json
import math
import os

from levels.objects import AREA_X, AREA_Y, ARM, BODY_BOX, HIP_Y, LINE_HALF_WIDTH, SHOULDER, \
    TORSO_Y
from levels.timeline import MOTIONS

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

SKELETON = None


def skeleton():
    global SKELETON
    if SKELETON is None:
        with open(os.path.join(ROOT, "character", "character_skeleton.json")) as f:
            SKELETON = json.load(f)["animations"]
    return SKELETON


def idle_motions():
    """Every idle motion the game may put in place of the placeholder clip: the built-in ones
    and those sold in the shop, drawn at random at each run start."""
    return sorted(n for n in skeleton() if n.startswith("basic/idle_event_"))


def anim_of(ref, idle=None):
    if ref.startswith("basic_idle_event"):
        return idle or "basic/idle_event_01"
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


def arm_at(run, t, flip=False, root=None, spine=None, idle=None):
    """World position of the hand and the weapon frame's rotation at time t, with `idle` (an
    animation name) in place of the idle placeholder clip."""
    spine = spine if spine is not None else run.spine
    clip = None
    for c in spine:
        if c[0] <= t:
            clip = c
    if clip is None:
        pose = bone_pose("basic/idle_01", t, True)
    else:
        loop = clip[3] if len(clip) > 3 else True
        pose = bone_pose(anim_of(clip[2], idle), t - clip[0], loop)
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
