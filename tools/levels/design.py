"""A designer's aid for keeping straight strokes from winning: where a held sword sweeps during a
run, and where a protected vase would stop the most straight strokes while the hint sword never
comes near it. The simulation is approximate; measure the result with `inkblade level-report`."""
import math

from levels.objects import AREA_X, AREA_Y, GROUND
from levels.sim import arm_at, blade_world, idle_motions, object_boxes, point_in_quad, \
    poly_hits_box

CELL = 0.1
# Reference pixels of the ready screen per weapon line unit.
PIXELS = 512.0


def straight_probes():
    """The level report's straight probes, in weapon line units (y up): centred on the hand at
    every 15 degrees (160, 360 pixels and edge to edge) and gripped at one end all round (240
    pixels and to the edge)."""
    inset = 6 / PIXELS
    left, right, bottom, top = -AREA_X + inset, AREA_X - inset, AREA_Y[0] + inset, AREA_Y[1] - inset

    def reach(p, d):
        t = 1e9
        if d[0] > 1e-6:
            t = min(t, (right - p[0]) / d[0])
        if d[0] < -1e-6:
            t = min(t, (left - p[0]) / d[0])
        if d[1] > 1e-6:
            t = min(t, (top - p[1]) / d[1])
        if d[1] < -1e-6:
            t = min(t, (bottom - p[1]) / d[1])
        return max(t, 0)

    def clamp(p):
        return (min(max(p[0], left), right), min(max(p[1], bottom), top))

    out = {}
    for a in range(0, 180, 15):
        d = (math.cos(math.radians(a)), math.sin(math.radians(a)))
        for length in (160, 360, None):
            if length:
                h = length / 2 / PIXELS
                f, b = h, h
                name = "straight c %03d %03d" % (a, length)
            else:
                f, b = reach((0, 0), d), reach((0, 0), (-d[0], -d[1]))
                name = "straight c %03d edge" % a
            out[name] = [clamp((-d[0] * b, -d[1] * b)), clamp((d[0] * f, d[1] * f))]
    for a in range(0, 360, 15):
        d = (math.cos(math.radians(a)), math.sin(math.radians(a)))
        start = (-d[0] * 14 / PIXELS, -d[1] * 14 / PIXELS)
        for length in (240, None):
            r = length / PIXELS if length else reach(start, d)
            name = "straight g %03d %s" % (a, "%03d" % length if length else "edge")
            out[name] = [clamp(start), clamp((start[0] + d[0] * r, start[1] + d[1] * r))]
    return out


def held_spans(run):
    """(from, to) times while a sword is in the hand."""
    throws = sorted(m["time"] for m in run.markers if m["type"] == "WeaponThrowMarker")
    makes = sorted(m["time"] for m in run.markers if m["type"] == "WeaponMakeMarker")
    spans, start = [], 0.0
    for t in throws:
        spans.append((start, t))
        later = [m for m in makes if m > t]
        start = later[0] if later else None
        if start is None:
            break
    if start is not None:
        spans.append((start, run.t))
    return spans


def swept(run, blade, t0=0.0, t1=None, dt=0.02):
    """The grid cells a held sword passes over between t0 and t1."""
    cells = set()
    for a, b in held_spans(run):
        t = max(a, t0)
        end = min(b, t1 if t1 is not None else run.t)
        while t <= end:
            hand, angle, _ = arm_at(run, t)
            world = blade_world(blade, hand, angle)
            for p, q in zip(world, world[1:]):
                n = max(1, int(math.dist(p, q) / (CELL / 2)))
                for i in range(n + 1):
                    x = p[0] + (q[0] - p[0]) * i / n
                    y = p[1] + (q[1] - p[1]) * i / n
                    cells.add((round(x / CELL), round(y / CELL)))
            t += dt
    return cells


def idle_spans(run):
    """(from, to) times of the run's idle placeholder clips, where the game plays an idle motion
    drawn at random."""
    return [(c[0], c[0] + c[1]) for c in run.spine if c[2].startswith("basic_idle_event")]


_IDLE_QUADS = {}


def idle_quads(run, dt=0.04):
    """The drawing area, as world quads, wherever the held hand carries it during the idle
    clips under every idle motion: any sword lies inside these while the idle plays."""
    times = []
    for a, b in idle_spans(run):
        n = int(math.ceil((b - a) / dt))
        times += [a + (b - a) * k / n for k in range(n + 1)]
    key = tuple((t, arm_at(run, t)[2]) for t in times)
    if key not in _IDLE_QUADS:
        corners = [(-AREA_X, AREA_Y[0]), (AREA_X, AREA_Y[0]), (AREA_X, AREA_Y[1]),
                   (-AREA_X, AREA_Y[1])]
        quads = []
        for idle in idle_motions():
            for t in times:
                hand, angle, _ = arm_at(run, t, idle=idle)
                quads.append(blade_world(corners, hand, angle))
        _IDLE_QUADS[key] = quads
    return _IDLE_QUADS[key]


_IDLE_CELLS = {}


def idle_reached(lv, margin=0.1):
    """Names of the objects some sword could touch during an idle clip: there the outcome would
    hang on the idle motion the game draws, so no object may stand there."""
    quads = idle_quads(lv["run"])
    out = []
    for name, sim, (cx, cy, hw, hh) in object_boxes(lv):
        box = (cx, cy, hw + margin, hh + margin)
        if any(point_in_quad((cx, cy), q) or poly_hits_box(q + [q[0]], box, 0) for q in quads):
            out.append(name)
    return out


def idle_cells(run):
    """The grid cells any sword can reach during the idle clips (see `idle_quads`)."""
    quads = idle_quads(run)
    if id(quads) in _IDLE_CELLS:
        return _IDLE_CELLS[id(quads)]
    cells = set()
    for q in quads:
        xs, ys = [p[0] for p in q], [p[1] for p in q]
        for i in range(math.floor(min(xs) / CELL), math.ceil(max(xs) / CELL) + 1):
            for j in range(math.floor(min(ys) / CELL), math.ceil(max(ys) / CELL) + 1):
                if point_in_quad((i * CELL, j * CELL), q):
                    cells.add((i, j))
    _IDLE_CELLS[id(quads)] = cells
    return cells


def box_cells(x, y, w, h, margin):
    return {(i, j)
            for i in range(math.floor((x - w / 2 - margin) / CELL), math.ceil((x + w / 2 + margin) / CELL) + 1)
            for j in range(math.floor((y - margin) / CELL), math.ceil((y + h + margin) / CELL) + 1)}


def weight(name):
    """Long straight strokes leaning up are the lazy player's first try: stopping them counts
    most."""
    angle = int(name.split()[2])
    if name.endswith("edge") and 75 <= angle % 180 <= 135:
        return 10
    return 3 if name.endswith("edge") and 30 <= angle % 180 <= 150 else 1


def guard_spots(run, hint, count, x_range, y_range, t0=0.0, t1=None, clearance=0.25,
                taken=(), keep_out=()):
    """Feet (x, y) of up to `count` vases (0.34 wide, 0.6 tall) that the hint sword never comes
    within `clearance` of, chosen one by one to stop the most straight probes not yet stopped.
    `keep_out` lists boxes (x0, y0, x1, y1) where no vase may stand. Returns (spots, stopped)."""
    hint_cells = swept(run, hint, t0, t1)
    idle = idle_cells(run)
    probes = {name: swept(run, blade, t0, t1) for name, blade in straight_probes().items()}
    stopped = set()
    for fx, fy in taken:
        cells = box_cells(fx, fy, 0.34, 0.6, 0.0)
        stopped |= {n for n, c in probes.items() if c & cells}
    spots = []
    xs = [x_range[0] + i * 0.05 for i in range(int((x_range[1] - x_range[0]) / 0.05) + 1)]
    ys = [y_range[0] + i * 0.05 for i in range(int((y_range[1] - y_range[0]) / 0.05) + 1)]
    for _ in range(count):
        best = None
        for x in xs:
            for y in ys:
                if any(b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in keep_out):
                    continue
                if any(abs(x - sx) < 0.45 and abs(y - sy) < 0.7 for sx, sy in spots + list(taken)):
                    continue
                near = box_cells(x, y, 0.34, 0.6, clearance)
                if near & hint_cells or near & idle:
                    continue
                cells = box_cells(x, y, 0.34, 0.6, 0.0)
                gain = {n for n, c in probes.items() if n not in stopped and c & cells}
                # Prefer spots on the floor, then low ones.
                score = (sum(weight(n) for n in gain), y <= GROUND + 0.01, -y)
                if gain and (best is None or score > best[0]):
                    best = (score, (round(x, 3), round(y, 3)), gain)
        if not best:
            break
        spots.append(best[1])
        stopped |= best[2]
    return spots, stopped


# The straight strokes a lazy player tries first: long, leaning up and back, centred on the hand
# or held at one end.
LAZY = ["straight c 120 edge", "straight g 120 edge", "straight c 105 edge", "straight g 105 edge",
        "straight c 135 edge", "straight g 135 edge"]


def lazy_stop_spots(lv, make, clearance=0.15, x_range=(-0.8, 3.2), y_range=(GROUND, 2.0),
                    tries=40):
    """A spot (x, foot) for a protected object `make(name, x, foot)` (0.34 wide, 0.6 tall) that
    the hint sword passes at `clearance` or more, away from the idle clip's reach, that stops the
    most of the lazy straight strokes the designer's simulation sees winning, with the hint
    still winning with the same stars there; None when there is none."""
    from levels.sim import simulate
    run, hint = lv["run"], lv["sword"]
    probes = straight_probes()
    base = simulate(lv, hint, "hint")
    winning = [n for n in LAZY if simulate(lv, probes[n], n)[0] == "win"]
    if not winning:
        return None
    hint_cells = swept(run, hint)
    idle = idle_cells(run)
    cells = {n: swept(run, probes[n]) for n in winning}
    stars = lv["stars"]
    boxes = [b for _, _, b in object_boxes(lv)]
    ranked = []
    x = x_range[0]
    while x <= x_range[1] + 1e-9:
        y = y_range[0]
        while y <= y_range[1] + 1e-9:
            near = box_cells(x, y, 0.34, 0.6, clearance)
            if not (near & hint_cells or near & idle) and not any(
                    abs(x - sx) < 0.35 and y - 0.3 < sy < y + 0.9 for sx, sy in stars) and not any(
                    abs(x - b[0]) < b[2] + 0.25 and abs(y + 0.3 - b[1]) < b[3] + 0.4
                    for b in boxes):
                # The vase's inner part, so a stroke that only grazes its box does not count.
                own = box_cells(x, y, 0.34, 0.6, -0.1)
                gain = sum(1 for n in winning if cells[n] & own)
                if gain:
                    ranked.append((-gain, y > GROUND + 0.01, y, x))
            y += 0.05
        x += 0.05
    ranked.sort()
    for _, _, y, x in ranked[:tries]:
        trial = dict(lv, objects=lv["objects"] + make("Trial", round(x, 3), round(y, 3)))
        if simulate(trial, hint, "hint")[:2] != base[:2]:
            continue
        if any(simulate(trial, probes[n], n)[0] == "win" for n in winning[:2]):
            continue
        return (round(x, 3), round(y, 3))
    return None
