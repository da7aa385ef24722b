"""Timelines: a Run collects the character's moves (walks, motions, jumps, throws, lift
triggers); an Enemy the moves of one villain. Every level starts with the idle-motion placeholder
at the start line, away from everything, then walks in."""
from levels.objects import GROUND, START_X, r4

# Seconds of the opening idle: the player's idle motion plays here before the walk.
OPENING_IDLE = 1.0

# The levels' own motions: the player's idle and win motions can change without moving a sword.
MOTIONS = {
    # reference name: (skeleton animation, seconds)
    "lv_swing": ("basic/swing_01", 0.6),
    "lv_stab": ("basic/stab_01", 0.5),
    "lv_raise_low": ("basic/raise_low", 1.6),    # arm up to -26 degrees, twice
    "lv_raise_mid": ("basic/raise_mid", 1.6),    # to 10 degrees
    "lv_raise_high": ("basic/raise_high", 1.6),  # to 46 degrees
    "lv_raise_top": ("basic/raise_top", 1.6),    # to 70 degrees
    "lv_cheer": ("basic/cheer_01", 0.6),         # arm from 60 to 150 degrees and back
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
        self.spine.append((0.0, OPENING_IDLE, "basic_idle_event_01", True))
        self.t = OPENING_IDLE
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
        if dur <= 0:
            return self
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
